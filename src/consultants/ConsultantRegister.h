#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "engine/NumberedRowGrid.h"
#include "grid/FlexGridModel.h"
#include "grid/GridHelpers.h"

class AppContext;

// The register of consultant firms (dbcamaster) and their members (dbCAMember), one of whom signs:
// the firm list, a firm with its members, the save with its checks, and the deletions.
class ConsultantRegister {
public:
    explicit ConsultantRegister(AppContext& ctx);

    struct Firm {
        int id = 0;  // 0: a firm not yet saved
        QString regNo, panNo, name, houseNo, houseName, street, area, city, state, pin, stdCode, phone, mobile, fax,
            email, remarks;
    };
    // The most characters each firm box takes (the remark stops at its column's 100).
    enum FieldLength {
        RegNoLength = 25,
        PanLength = 10,
        NameLength = 60,
        AddressPartLength = 35,
        CityLength = 30,
        PinLength = 6,
        StdCodeLength = 5,
        PhoneLength = 8,
        MobileLength = 12,
        FaxLength = 13,
        EmailLength = 40,
        RemarkLength = 100
    };
    // Member grid columns.
    enum MemberCol { ColSignId = 0, ColFirmId, ColMemNo, ColPan, ColName, ColDesignation, ColAddress, ColSignatory };
    // The member grid's text columns and the lengths of cMemNo, cMemPAN, cMemName, cMemDesig and cAddress.
    static QList<NumberedRowGrid::TextLimit> MemberTextLimits() {
        return {{ColMemNo, 50, "Mem No."},
                {ColPan, 15, "PAN"},
                {ColName, 100, "Member Name"},
                {ColDesignation, 100, "Designation"},
                {ColAddress, 255, "Address"}};
    }

    // The states of the state list, upper-cased, in the order read.
    QStringList StateList();
    // The firm list: hidden "Firm ID", "Reg No", "Firm Name".
    void FillFirmList(FlexGridModel& grid);
    std::optional<Firm> LoadFirm(int firmId);
    // The member grid of a firm (0: none): one row per member, then one entry row with an unticked box.
    void FillMemberGrid(FlexGridModel& grid, int firmId);
    // Adds an entry row with an unticked Signatory box.
    static void AddEntryRow(FlexGridModel& grid);

    // The Save: the checks in order (each shows its message and writes nothing), then the firm and its
    // members in one transaction; a new firm takes the number the server gave it. Shows "Saved
    // Successfully!" and reloads the member grid. Returns true when saved.
    bool SaveFirm(Firm& firm, FlexGridModel& members);
    // The firm deletion: refused while any project's settings name the firm; asks first; the firm and its
    // members in one transaction. Returns true when deleted.
    bool DeleteFirm(const Firm& firm);
    // Deletes the member of a grid row unless the family's other programs use it; refills the grid.
    bool DeleteRow_Auditor(FlexGridModel& members, int row, int firmId);

    // Field checks: the message to show ("" when the text passes).
    static QString CheckPin(const QString& pin);
    // Upper-cases the PAN in place; "PANAPPLIED" and an empty text pass.
    static QString CheckPan(QString& pan);
    static QString CheckEmail(const QString& email);

    // Enter in the member grid's editor: the next column, or from the last one column "Mem No." of the
    // next row, adding an entry row first on the last row.
    static void INCR_CELLlocal(FlexGridModel& members, GridCursor& cursor);
    // After the Signatory box of a row is ticked: every other box is unticked.
    static void KeepOneSignatory(FlexGridModel& members, int tickedRow);
    // After an edit of a member cell: a PAN typed on the entry row adds a new entry row.
    static void MemberEdited(FlexGridModel& members, int row, int col);

private:
    bool checkSave(const Firm& firm, FlexGridModel& members);
    AppContext& ctx_;
};
