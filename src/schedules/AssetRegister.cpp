/*
 * Keeps the depreciation schedule of the current project. A main grid lists asset classes per year
 * (DBCMA_DepMain), and each class has two detail grids, opening assets ("O") and additions ("A"),
 * both held in DBCMA_DepChild. Loaders lay a grid out and fill one row per record, with its id in
 * hidden column 0 and a serial in column 1, leaving a blank entry row last. Savers walk the rows
 * before that blank row, updating rows that carry an id and inserting the rest with the next free
 * id. Every query is scoped by the project key and a year code. UpdateMainRowFromDetails rolls the
 * asset grids up into their class row, and CarryForwardFromPreviousYear seeds a year's opening
 * assets from the year before.
 */
#include "schedules/AssetRegister.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

#include "core/AppContext.h"
#include "core/CellNumber.h"
#include "core/Database.h"
#include "core/FigureCodes.h"
#include "core/ProjectLock.h"
#include "core/Tables.h"
#include "core/ValueHelpers.h"
#include "engine/EngineSql.h"
#include "engine/NumberedRowGrid.h"
#include "grid/FlexGridModel.h"
#include "grid/FormatAmount.h"
#include "grid/StoredFigure.h"
#include "schedules/AssetRegisterRules.h"

using namespace AssetRegisterRules;

namespace {

// One past the last row to store: the last row is the blank entry row only while it holds nothing, so
// a line typed into it (the keys open the next line only after its last cell) is stored with the others.
int pastLastEntry(const FlexGridModel& g) {
    // Example: a header, two assets and the blank row make 4 rows. Row 3 holds no entry, so the
    // result is 3 and rows 1 and 2 are stored. If something was typed into row 3, the result is 4.
    // A grid with only the header row gives 1, so loops from row 1 do nothing.
    return g.Rows() > 1 && !NumberedRowGrid::HoldsEntry(g, g.Rows() - 1) ? g.Rows() - 1 : g.Rows();
}

const QString kMain = Tables::DBCMA_DepMain;
const QString kChild = Tables::DBCMA_DepChild;

// Turns a null string into an empty one, so text columns are always bound with a non-null string.
QString text(const QString& s) { return s.isNull() ? QString("") : s; }

double num(const QString& s) {
    // Reads a cell through CellNumber; NaN or infinity becomes 0, so an unreadable id in column 0
    // counts as a new row.
    const double v = CellNumber(s);
    return std::isfinite(v) ? v : 0;
}

// The project key's parameters. Every query binds them just before the year code, matching cCodeNo
// and nProjID, with the year code going to cType.
QVariantList key(const AppContext& ctx) { return ProjectKey::Current(ctx.state).params(); }

// Main grid headings by grid column: column 0 holds the hidden class id (nDepID), 1 the serial, 2
// and 3 type and category, 4 the detail button, and 5 to 16 the twelve amounts.
const char* kMainHeadings[AssetRegister::MainColumns] = {"P_ID",
                                                         "S.No",
                                                         "Asset Type",
                                                         "Asset Category",
                                                         "Detail Button",
                                                         "Original Cost",
                                                         "Accumulated Depreciation",
                                                         "Net Block",
                                                         "Additions (Cost)",
                                                         "Deductions (Cost)",
                                                         "Depreciation for the Year",
                                                         "Depreciation Adjustments",
                                                         "Effect on Deprn as per Co. Act, 2013",
                                                         "Total Accumulated Dpereciation",
                                                         "Closing Gross Block",
                                                         "Closing Net Block",
                                                         "Profit/Loss on Sale"};
// Stored amounts of a class row, in the order of grid columns 5 to 16 and of ClassTotals::values.
// LoadMainGrid, SaveMainGrid and UpdateMainRowFromDetails all rely on this order.
const char* kAmountColumns[12] = {
    "Dep_OrgCost",     "Dep_AccumDep",          "Dep_NetBlockOpening", "Dep_AddCost",
    "Dep_DedCost",     "Dep_DepforYear",        "Dep_OnAjustment",     "Dep_EffctOnDepasperAct",
    "Dep_TotAccumDep", "Dep_GrossBlockClosing", "Dep_NetBlockClosing", "Dep_PLSaleofAsst"};

// The stored column of each grid column of the opening assets (from column 2 on).
const char* kOpeningColumns[Opening::Count] = {"RecID",
                                               "",
                                               "DC_AsstDesc",
                                               "DC_PurchDate",
                                               "DC_OrgCostofAsst",
                                               "DC_AccumDep",
                                               "DC_OpeningWDV",
                                               "DC_Shift",
                                               "DC_UsefullLife",
                                               "DC_ResidualValue",
                                               "DC_SaleDate",
                                               "DC_SaleConside",
                                               "DC_NODUsefulLife",
                                               "DC_UnexpiredLife",
                                               "DC_NODDepCharge",
                                               "DC_AmtforDepCharge",
                                               "DC_DepforYear",
                                               "DC_EffectOnDepAsPerAct",
                                               "DC_PLonSaleAsst",
                                               "DC_ClosingGrossBlock",
                                               "DC_ClosingAccumDep",
                                               "DC_ClosingNetBlock",
                                               "DC_OptAutoManual",
                                               "DC_RateofDep",
                                               "DC_FYOpeningDate",
                                               "DC_FYEndDate"};
// Same layout for additions: index 0 is the hidden RecID and index 1 the serial, which is never
// stored. Each later index names the child column shown in that grid column, and the length equals
// Addition::Count.
const char* kAdditionColumns[Addition::Count] = {"RecID",
                                                 "",
                                                 "DC_AsstDesc",
                                                 "DC_PurchDate",
                                                 "DC_PurchCost",
                                                 "DC_Shift",
                                                 "DC_UsefullLife",
                                                 "DC_ResidualValue",
                                                 "DC_SaleDate",
                                                 "DC_SaleConside",
                                                 "DC_NODUsefulLife",
                                                 "DC_UnexpiredLife",
                                                 "DC_NODDepCharge",
                                                 "DC_AmtforDepCharge",
                                                 "DC_DepforYear",
                                                 "DC_PLonSaleAsst",
                                                 "DC_ClosingGrossBlock",
                                                 "DC_ClosingAccumDep",
                                                 "DC_ClosingNetBlock",
                                                 "DC_OptAutoManual",
                                                 "DC_RateofDep",
                                                 "DC_FYOpeningDate",
                                                 "DC_FYEndDate"};
// Every column of DBCMA_DepChild after the key, for inserts that name them all.
const QStringList kAllChildColumns = {
    "DC_AsstDesc",        "DC_PurchDate",       "DC_PurchCost",           "DC_OrgCostofAsst", "DC_AccumDep",
    "DC_OpeningWDV",      "DC_Shift",           "DC_UsefullLife",         "DC_ResidualValue", "DC_SaleDate",
    "DC_SaleConside",     "DC_NODUsefulLife",   "DC_NODRemaining",        "DC_UnexpiredLife", "DC_NODDepCharge",
    "DC_AmtforDepCharge", "DC_DepforYear",      "DC_EffectOnDepAsPerAct", "DC_PLonSaleAsst",  "DC_ClosingGrossBlock",
    "DC_ClosingAccumDep", "DC_ClosingNetBlock", "DC_OptAutoManual",       "DC_RateofDep",     "DC_FYOpeningDate",
    "DC_FYEndDate"};
// Columns read and written as text; every other child column except DC_OptAutoManual goes through
// the stored-figure helpers as a number.
const QStringList kTextColumns = {"DC_AsstDesc", "DC_PurchDate",     "DC_Shift",
                                  "DC_SaleDate", "DC_FYOpeningDate", "DC_FYEndDate"};

bool isTextColumn(const QString& column) { return kTextColumns.contains(column); }

// The heading of each stored column in both asset grids ("" is the serial number).
QString columnHeading(const QString& column) {
    static const QHash<QString, QString> headings = {{"RecID", "C_ID"},
                                                     {"", "S.No"},
                                                     {"DC_AsstDesc", "Asset Name"},
                                                     {"DC_PurchDate", "Purchase Date"},
                                                     {"DC_OrgCostofAsst", "Original Cost"},
                                                     {"DC_PurchCost", "Purchase Cost"},
                                                     {"DC_AccumDep", "Accumulated Depreciation"},
                                                     {"DC_OpeningWDV", "Opening WDV"},
                                                     {"DC_Shift", "Shift"},
                                                     {"DC_UsefullLife", "Useful Life(In Yrs)"},
                                                     {"DC_ResidualValue", "Residual Value"},
                                                     {"DC_SaleDate", "Sale Date"},
                                                     {"DC_SaleConside", "Sale Consideration"},
                                                     {"DC_NODUsefulLife", "No. of Days Useful Life"},
                                                     {"DC_UnexpiredLife", "Unexpired Life"},
                                                     {"DC_NODDepCharge", "No. of Days for which Depreciation Charge"},
                                                     {"DC_AmtforDepCharge", "Amount for Charging Depreciation"},
                                                     {"DC_DepforYear", "Depreciation for the Year"},
                                                     {"DC_EffectOnDepAsPerAct", "Effect on Deprn as per Co. Act, 2013"},
                                                     {"DC_PLonSaleAsst", "Profit or Loss on Sale"},
                                                     {"DC_ClosingGrossBlock", "Closing Gross Block"},
                                                     {"DC_ClosingAccumDep", "Closing Accumulated Dpereciation"},
                                                     {"DC_ClosingNetBlock", "Closing Net Block"},
                                                     {"DC_OptAutoManual", "Auto/Mannual"},
                                                     {"DC_RateofDep", "Rate of Depreciation"},
                                                     {"DC_FYOpeningDate", "F.Y Opening"},
                                                     {"DC_FYEndDate", "F.Y Closing"}};
    // An unknown column gets an empty heading.
    return headings.value(column);
}

void setupAssetGrid(FlexGridModel& grid, const char* const* columns, int count, const QList<int>& grey) {
    // Lays out an asset grid with a header row and one blank entry row, with columns 0 and 1
    // fixed. Existing columns are unhidden first so no hidden flag carries over. The column count
    // picks which AutoManual index gets the AUTO|MANUAL list, so it must equal Opening::Count or
    // Addition::Count. The grey list is kept as column 0's data.
    for (int c = 0; c < grid.Cols(); ++c) grid.setColHidden(c, false);
    grid.Clear();
    grid.setCols(count);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
    for (int c = 0; c < count; ++c) grid.setTextMatrix(0, c, columnHeading(columns[c]));
    grid.setColHidden(0, true);
    grid.setColComboList(count == Opening::Count ? int(Opening::AutoManual) : int(Addition::AutoManual), "AUTO|MANUAL");
    grid.setColData(0, QVariant::fromValue(grey));
}

// Opening-grid columns shaded as computed. They include Effect but not DepForYear, while
// additionGrey includes DepForYear and has no Effect.
QList<int> openingGrey() {
    using namespace Opening;
    return {OpeningWDV,   NodUsefulLife, Unexpired,  NodCharge, AmtForCharge, Effect,   ProfitLoss,
            ClosingGross, ClosingAccDep, ClosingNet, Rate,      FYOpening,    FYClosing};
}
QList<int> additionGrey() {
    using namespace Addition;
    return {NodUsefulLife, Unexpired,     NodCharge,  AmtForCharge, DepForYear, ProfitLoss,
            ClosingGross,  ClosingAccDep, ClosingNet, Rate,         FYOpening,  FYClosing};
}

void shadeGrey(FlexGridModel& grid, const QList<int>& grey) {
    // Shades the grey columns on every body row, the blank entry row included. With only a header
    // row there is nothing to shade, so loaders call it again once rows exist.
    if (grid.Rows() < 2) return;
    for (int c : grey) grid.setCell(flexcpBackColor, 1, c, grid.Rows() - 1, c, FlexColor(0xE0E0E0));
}

// The assets of one kind ("O" opening, "A" additions) of a class and year, in RecID order.
QSqlQuery queryAssets(AppContext& ctx, const QString& columns, int classId, const QString& yearCode,
                      const QString& flag) {
    // Parameters follow the placeholders: project key, year code as cType, class id as nDepID,
    // then the kind flag.
    return ctx.db.query("SELECT " + columns + " FROM " + kChild +
                            " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nDepID=? AND DC_Flag=? ORDER BY RecID",
                        key(ctx) << yearCode << classId << flag);
}

// The highest RecID of a year's assets (of every class), 0 without any.
int maxAssetRecId(AppContext& ctx, const QString& yearCode) {
    // The maximum spans every class and both kinds in the year, so this value plus one is a RecID
    // unique within the project year, not just within one class.
    return ctx.db
        .scalar("SELECT IFNULL(MAX(RecID),0) FROM " + kChild + " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                key(ctx) << yearCode)
        .toInt();
}

// Inserts one asset with every stored column (`values` in the order of kAllChildColumns); returns the
// rows inserted.
qint64 insertAsset(AppContext& ctx, int recId, int classId, const QString& yearCode, const QString& flag,
                   const QVariantList& values) {
    QStringList marks;
    // One placeholder per column in kAllChildColumns. `values` must have that many entries in that
    // order, bound after RecID, class id, key, year code and flag.
    for (int i = 0; i < kAllChildColumns.size(); ++i) marks << "?";
    QVariantList params{recId, classId};
    params << key(ctx) << yearCode << flag << values;
    return ctx.db.exec("INSERT INTO " + kChild + " (RecID,nDepID,cCodeNo,nProjID,cType,DC_Flag," +
                           kAllChildColumns.join(',') + ") VALUES(?,?,?,?,?,?," + marks.join(',') + ")",
                       params);
}

// Loads the assets of one kind into a grid.
void loadAssets(AppContext& ctx, FlexGridModel& grid, int classId, const QString& yearCode, const QString& flag,
                const char* const* columns, int count) {
    QStringList names;
    // The query selects RecID and then the grid's stored columns from index 2, so grid column c
    // reads query value c - 1; for example, c = 2 reads value 1, DC_AsstDesc.
    for (int c = 2; c < count; ++c) names << columns[c];
    QSqlQuery q = queryAssets(ctx, "RecID," + names.join(','), classId, yearCode, flag);
    int n = 0;
    while (q.next()) {
        // Each record fills the current blank last row and appends a new blank one, so the entry
        // row stays last. Starting from the two rows of setupAssetGrid, three assets leave five
        // rows.
        const int row = grid.Rows() - 1;
        grid.setRows(grid.Rows() + 1);
        ++n;
        grid.setTextMatrix(row, 0, NumberText15(q.value(0).toDouble()));
        grid.setTextMatrix(row, 1, QString::number(n));
        for (int c = 2; c < count; ++c) {
            const QString column = columns[c];
            const QVariant v = q.value(c - 1);
            if (column == "DC_OptAutoManual") {
                // A stored 1 shows as MANUAL and any other value as AUTO. storedValue maps back
                // with AUTO as 0 and any other text as 1.
                grid.setTextMatrix(row, c, v.toInt() == 1 ? "MANUAL" : "AUTO");
            } else if (isTextColumn(column)) {
                grid.setTextMatrix(row, c, v.toString());
            } else {
                // Amounts keep the stored number beside text formatted in the project's amount
                // format.
                SetStoredFigure(grid, row, c, v.toDouble(), FormatAmount(v.toDouble(), ctx.state.AmountFormat));
            }
        }
    }
}

// The value of a grid cell as its column stores it.
QVariant storedValue(const FlexGridModel& grid, int row, int col, const QString& column) {
    // The comparison ignores case and surrounding spaces; an empty cell is not AUTO, so it stores
    // 1.
    if (column == "DC_OptAutoManual") return grid.TextMatrix(row, col).trimmed().toUpper() == "AUTO" ? 0 : 1;
    if (isTextColumn(column)) return text(grid.TextMatrix(row, col));
    return StoredFigure(grid, row, col);
}

// Stores the body rows but the last of one asset grid; returns the rows the last statement changed.
qint64 saveAssets(AppContext& ctx, const FlexGridModel& grid, int classId, const QString& yearCode, const QString& flag,
                  const char* const* columns, int count, bool skipUnnamed, bool& ran) {
    // Only the count of the last UPDATE or INSERT is kept; ran tells the caller whether any row
    // reached one.
    qint64 affected = 0;
    for (int r = 1; r < pastLastEntry(grid); ++r) {
        // With skipUnnamed set (the opening grid), a row with no asset name in column 2 is neither
        // updated nor inserted.
        if (skipUnnamed && grid.TextMatrix(r, 2).isEmpty()) continue;
        QMap<QString, QVariant> values;
        // Every child column gets a default ("" for text, 0 for numbers), which the grid's own
        // columns then overwrite. Columns the grid lacks, such as DC_PurchCost in the opening grid
        // or DC_NODRemaining, are inserted with these defaults.
        for (const QString& column : kAllChildColumns) values[column] = isTextColumn(column) ? QVariant("") : 0.0;
        for (int c = 2; c < count; ++c) values[columns[c]] = storedValue(grid, r, c, columns[c]);
        // Hidden column 0 carries the RecID a row was loaded with; 0, as on a typed row, means
        // insert.
        const int recId = int(num(grid.TextMatrix(r, 0)));
        ran = true;
        if (recId != 0) {
            // An update writes only the grid's columns and matches on key, year, class, RecID and
            // kind. A RecID belonging to another class or kind therefore changes nothing.
            QString sql = "UPDATE " + kChild + " SET DC_Flag=?";
            QVariantList params{flag};
            for (int c = 2; c < count; ++c) {
                sql += QString(",") + columns[c] + "=?";
                params << values[columns[c]];
            }
            sql += " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nDepID=? AND RecID=? AND DC_Flag=?";
            params << key(ctx) << yearCode << classId << recId << flag;
            affected = ctx.db.exec(sql, params);
        } else {
            QVariantList row;
            for (const QString& column : kAllChildColumns) row << values[column];
            // The highest RecID is read again for each new row, so two new rows in one save get
            // consecutive ids, for example 7 and 8 after a highest of 6.
            affected = insertAsset(ctx, maxAssetRecId(ctx, yearCode) + 1, classId, yearCode, flag, row);
        }
    }
    return affected;
}

QList<StoredAsset> readStored(AppContext& ctx, int classId, const QString& yearCode, const QString& flag) {
    // Reads the columns in kAllChildColumns order, so the indices below follow that list.
    QSqlQuery q = queryAssets(ctx, kAllChildColumns.join(','), classId, yearCode, flag);
    QList<StoredAsset> out;
    while (q.next()) {
        StoredAsset a;
        int i = 0;
        a.name = q.value(i++).toString();
        a.purchDate = q.value(i++).toString();
        a.purchCost = q.value(i++).toDouble();
        a.orgCost = q.value(i++).toDouble();
        a.accumDep = q.value(i++).toDouble();
        a.openingWDV = q.value(i++).toDouble();
        a.shift = q.value(i++).toString();
        a.usefulLife = q.value(i++).toDouble();
        a.residual = q.value(i++).toDouble();
        a.saleDate = q.value(i++).toString();
        a.saleConsid = q.value(i++).toDouble();
        a.nodUsefulLife = q.value(i++).toDouble();
        ++i;  // DC_NODRemaining
        a.unexpired = q.value(i++).toDouble();
        a.nodCharge = q.value(i++).toDouble();
        a.amtForCharge = q.value(i++).toDouble();
        a.depForYear = q.value(i++).toDouble();
        a.effect = q.value(i++).toDouble();
        a.profitLoss = q.value(i++).toDouble();
        a.closingGross = q.value(i++).toDouble();
        a.closingAccDep = q.value(i++).toDouble();
        a.closingNet = q.value(i++).toDouble();
        a.autoManual = q.value(i++).toDouble();
        a.rate = q.value(i++).toDouble();
        a.fyOpening = q.value(i++).toString();
        a.fyEnd = q.value(i++).toString();
        out << a;
    }
    return out;
}

}  // namespace

AssetRegister::AssetRegister(AppContext& ctx) : ctx_(ctx) {}

// Choices for the main grid's category column, joined with '|' into its combo list.
QStringList AssetRegister::Categories() {
    return {fc::Land,
            "BUILDINGS",
            "BRIDGES , CULVERTS, BUNDERS, ETC",
            "ROADS",
            "PLANT AND MACHINERY",
            "FURNITURE AND FITTINGS",
            "MOTOR VEHICLES",
            "SHIPS",
            "AIRCRAFTS OR HELICOPTERS",
            "RAILWAYS SIDINGS, LOCOMOTIVE, ROLLING STOCKS, TRAMWAYS ABD RAILWAYS USED BY CONCERNS , EXCLUDING RAILWAY "
            "CONCERNS",
            "ROPEWAY STRUCTURES",
            "OFFICE EQUIPMENT",
            "COMPUTERS AND DATA PROCESSING UNITS",
            "LABORATORY EQUIPMENT",
            "LABORATORY EQUIPMENT",
            "ELECTRICAL INSTALLATIONS And EQUIPMENT",
            "HYDRAULIC WORKS, PIPELINE And SLUICES"};
}

QList<DepreciationRules::YearEntry> AssetRegister::years() const {
    // The project's years, as DepreciationRules lists them from the base year, unit type and
    // number of projection years.
    return DepreciationRules::YearList(ctx_.state.BaseYear, ctx_.state.UnitType, ctx_.state.ProjectionYears);
}

// ---------------------------------------------------------------- classes

void AssetRegister::SetupMainGrid(FlexGridModel& grid) {
    // Same shape as the asset grids: a header row, one blank entry row, and hidden id column 0
    // fixed with serial column 1.
    grid.Clear();
    grid.setCols(MainColumns);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
    for (int c = 0; c < MainColumns; ++c) grid.setTextMatrix(0, c, kMainHeadings[c]);
    grid.setColHidden(0, true);
    grid.setColComboList(2, "TANGIBLE|INTANGIBLE");
    grid.setColComboList(3, Categories().join('|'));
    // The twelve amount columns 5 to 16 are shaded on the blank row.
    grid.setCell(flexcpBackColor, 1, 5, 1, 16, FlexColor(0xE0E0E0));
}

QString AssetRegister::LoadMainGrid(FlexGridModel& grid, const QString& yearCode) {
    SetupMainGrid(grid);
    QString columns;
    for (const char* c : kAmountColumns) columns += QString(",") + c;
    // Query values are 0 nDepID, 1 Dep_Flag, 2 type, 3 category and 4 to 15 the amounts, which
    // land in grid columns 5 to 16.
    QSqlQuery q = ctx_.db.query("SELECT nDepID,Dep_Flag,Dep_AsstType,Dep_AsstCategory" + columns + " FROM " + kMain +
                                    " WHERE cCodeNo=? AND nProjID=? AND cType=? ORDER BY nDepID",
                                key(ctx_) << yearCode);
    QString method;
    int n = 0;
    while (q.next()) {
        // The method is taken from the first class in nDepID order only; with no class the
        // returned method is empty.
        if (n == 0) method = q.value(1).toString();
        const int row = grid.Rows() - 1;
        grid.setRows(grid.Rows() + 1);
        ++n;
        grid.setTextMatrix(row, 0, NumberText15(q.value(0).toDouble()));
        grid.setTextMatrix(row, 1, QString::number(n));
        grid.setTextMatrix(row, 2, q.value(2).toString());
        grid.setTextMatrix(row, 3, q.value(3).toString());
        grid.setTextMatrix(row, 4, "Fill Details");
        for (int i = 0; i < 12; ++i)
            SetStoredFigure(grid, row, 5 + i, q.value(4 + i).toDouble(),
                            FormatAmount(q.value(4 + i).toDouble(), ctx_.state.AmountFormat));
    }
    if (grid.Rows() > 1) {
        grid.setCell(flexcpBackColor, 1, 5, grid.Rows() - 1, 16, FlexColor(0xE0E0E0));
        // Only filled rows get the styled detail-button cell; the blank entry row, which is last,
        // stays plain.
        for (int r = 1; r < grid.Rows() - 1; ++r) {
            grid.setCell(flexcpFontBold, r, 4, true);
            grid.setCell(flexcpBackColor, r, 4, FlexColor(0xC0C0C0));
            grid.setCell(flexcpAlignment, r, 4, 4);
        }
    }
    return method;
}

bool AssetRegister::SaveMainGrid(const FlexGridModel& grid, const QString& yearCode, const QString& method) {
    qint64 affected = 0;
    // All rows are written inside one transaction that is committed only after the last row, so a
    // throw part way leaves it uncommitted.
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    for (int r = 1; r < pastLastEntry(grid); ++r) {
        const int id = int(num(grid.TextMatrix(r, 0)));
        QVariantList amounts;
        for (int i = 0; i < 12; ++i) amounts << StoredFigure(grid, r, 5 + i);
        const QString type = text(grid.TextMatrix(r, 2));
        const QString category = text(grid.TextMatrix(r, 3));
        // A loaded row updates its class for this year only, and the given method is written to
        // every row.
        if (id != 0) {
            QString sql = "UPDATE " + kMain + " SET Dep_Flag=?,Dep_AsstType=?,Dep_AsstCategory=?";
            for (const char* c : kAmountColumns) sql += QString(",") + c + "=?";
            sql += " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nDepID=?";
            affected =
                ctx_.db.exec(sql, QVariantList{method, type, category} << amounts << key(ctx_) << yearCode << id);
        } else {
            // A new class takes this year's highest nDepID plus one and is inserted under that id
            // for every year code, with the same type, category and amounts. Example: with classes
            // 1 to 3 in this year, the new class is 4 in all years.
            const int next =
                ctx_.db
                    .scalar("SELECT IFNULL(MAX(nDepID),0) FROM " + kMain + " WHERE cCodeNo=? AND nProjID=? AND cType=?",
                            key(ctx_) << yearCode)
                    .toInt() +
                1;
            QString columns;
            for (const char* c : kAmountColumns) columns += QString(",") + c;
            for (const QString& code : DepreciationRules::YearCodes()) {
                affected = ctx_.db.exec(
                    "INSERT INTO " + kMain + " (nDepID,cCodeNo,nProjID,cType,Dep_Flag,Dep_AsstType,Dep_AsstCategory" +
                        columns + ") VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                    QVariantList{next} << key(ctx_) << code << method << type << category << amounts);
            }
        }
    }
    t.commit();
    // True when the last statement changed at least one row.
    return affected > 0;
}

void AssetRegister::DeleteClass(int classId) {
    Transaction t(ctx_.db);
    // Removes the class row and all its assets of both kinds in every year code.
    for (const QString& code : DepreciationRules::YearCodes()) {
        ctx_.db.exec("DELETE FROM " + kMain + " WHERE nDepID=? AND cCodeNo=? AND nProjID=? AND cType=?",
                     QVariantList{classId} << key(ctx_) << code);
        ctx_.db.exec("DELETE FROM " + kChild + " WHERE nDepID=? AND cCodeNo=? AND nProjID=? AND cType=?",
                     QVariantList{classId} << key(ctx_) << code);
    }
    t.commit();
}

// ---------------------------------------------------------------- assets

void AssetRegister::SetupDetailGrids(FlexGridModel& opening, FlexGridModel& addition) {
    setupAssetGrid(opening, kOpeningColumns, Opening::Count, openingGrey());
    setupAssetGrid(addition, kAdditionColumns, Addition::Count, additionGrey());
    shadeGrey(opening, openingGrey());
    shadeGrey(addition, additionGrey());
}

void AssetRegister::LoadDetailGrids(FlexGridModel& opening, FlexGridModel& addition, int classId,
                                    const QString& yearCode) {
    // Loading starts from a fresh layout, so rows from an earlier class or year never remain.
    // Shading is repeated afterwards to cover the added rows.
    SetupDetailGrids(opening, addition);
    loadAssets(ctx_, opening, classId, yearCode, "O", kOpeningColumns, Opening::Count);
    loadAssets(ctx_, addition, classId, yearCode, "A", kAdditionColumns, Addition::Count);
    shadeGrey(opening, openingGrey());
    shadeGrey(addition, additionGrey());
}

bool AssetRegister::SaveDetailGrids(FlexGridModel& opening, FlexGridModel& addition, int classId,
                                    const QString& yearCode) {
    // Every name is checked before the transaction starts, so a single name over 255 characters
    // stops the save with nothing written.
    for (const FlexGridModel* g : {&opening, &addition})
        for (int r = 1; r < pastLastEntry(*g); ++r)
            if (g->TextMatrix(r, 2).size() > 255)
                throw std::runtime_error("An asset name is longer than 255 characters; nothing was saved.");
    bool ran = false;
    qint64 affected = 0;
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    // Unnamed opening rows are skipped; every addition row before the blank one is stored.
    const qint64 o = saveAssets(ctx_, opening, classId, yearCode, "O", kOpeningColumns, Opening::Count, true, ran);
    affected = o;
    bool ranAdditions = false;
    const qint64 a =
        saveAssets(ctx_, addition, classId, yearCode, "A", kAdditionColumns, Addition::Count, false, ranAdditions);
    // The result follows the additions' last statement when any addition ran, otherwise the
    // opening grid's.
    if (ranAdditions) affected = a;
    t.commit();
    // Reloading after the commit gives new rows the RecIDs just assigned and renumbers the
    // serials.
    LoadDetailGrids(opening, addition, classId, yearCode);
    // False when no row was processed or when the last statement changed nothing.
    return (ran || ranAdditions) && affected > 0;
}

void AssetRegister::DeleteAsset(int classId, const QString& yearCode, int recId, bool opening) {
    Transaction t(ctx_.db);
    // Deletes one asset of the given kind ("O" for opening, "A" for additions), matched by RecID,
    // class and year.
    ctx_.db.exec(
        "DELETE FROM " + kChild + " WHERE RecID=? AND nDepID=? AND cCodeNo=? AND nProjID=? AND cType=? AND DC_Flag=?",
        QVariantList{recId, classId} << key(ctx_) << yearCode << (opening ? "O" : "A"));
    t.commit();
}

void AssetRegister::UpdateMainRowFromDetails(const FlexGridModel& opening, const FlexGridModel& addition, int classId,
                                             const QString& yearCode) {
    // Collects the texts of each entry row, leaving out the blank entry row, for RollUp.
    auto rows = [](const FlexGridModel& g) {
        QList<QStringList> out;
        for (int r = 1; r < pastLastEntry(g); ++r) {
            QStringList cells;
            for (int c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
            out << cells;
        }
        return out;
    };
    // RollUp turns both grids into twelve class totals in kAmountColumns order, which overwrite
    // the class row of this year.
    const ClassTotals totals = RollUp(rows(opening), rows(addition));
    QString sql = "UPDATE " + kMain + " SET ";
    QVariantList params;
    for (int i = 0; i < 12; ++i) {
        if (i) sql += ",";
        sql += QString(kAmountColumns[i]) + "=?";
        params << totals.values[i];
    }
    sql += " WHERE nDepID=? AND cCodeNo=? AND nProjID=? AND cType=?";
    params << classId << key(ctx_) << yearCode;
    // Runs without a transaction, unlike the other writes here.
    ctx_.db.exec(sql, params);
}

int AssetRegister::CarryForwardFromPreviousYear(int classId, const QString& previousCode, const QString& yearCode) {
    // Each asset stands once in a year: a year that already holds opening assets of the class is left.
    const int present = ctx_.db
                            .scalar("SELECT COUNT(*) FROM " + kChild +
                                        " WHERE cCodeNo=? AND nProjID=? AND cType=? AND nDepID=? AND DC_Flag='O'",
                                    key(ctx_) << yearCode << classId)
                            .toInt();
    if (present > 0) return 0;
    // CarriedAssets builds the new year's opening list from the previous year's opening assets and
    // additions; an empty result writes nothing and returns 0.
    const QList<StoredAsset> carried =
        CarriedAssets(readStored(ctx_, classId, previousCode, "O"), readStored(ctx_, classId, previousCode, "A"));
    if (carried.isEmpty()) return 0;
    Transaction t(ctx_.db);
    RequireCurrentProject(ctx_.db, ctx_.state);
    // New RecIDs continue after the year's highest, for example 11, 12 and 13 after a highest of
    // 10.
    int next = maxAssetRecId(ctx_, yearCode);
    for (const StoredAsset& a : carried) {
        QVariantList values;
        // Values follow kAllChildColumns order; the sale date is cleared and DC_NODRemaining is 0
        // in the new year.
        values << text(a.name) << text(a.purchDate) << a.purchCost << a.orgCost << a.accumDep << a.openingWDV
               << text(a.shift) << a.usefulLife << a.residual << QString("") << a.saleConsid << a.nodUsefulLife << 0.0
               << a.unexpired << a.nodCharge << a.amtForCharge << a.depForYear << a.effect << a.profitLoss
               << a.closingGross << a.closingAccDep << a.closingNet << a.autoManual << a.rate << text(a.fyOpening)
               << text(a.fyEnd);
        insertAsset(ctx_, ++next, classId, yearCode, "O", values);
    }
    t.commit();
    // The number of assets inserted.
    return int(carried.size());
}

bool AssetRegister::ComputeUncomputedRows(FlexGridModel& opening, FlexGridModel& addition, const QString& method,
                                          const QString& fyOpening, const QString& fyEnd) {
    bool any = false;
    auto run = [&](FlexGridModel& g, int count, int fyCol, bool isOpening) {
        // The blank entry row is left out.
        for (int r = 1; r < pastLastEntry(g); ++r) {
            if (g.TextMatrix(r, fyCol) == fyOpening) continue;  // computed this year already
            QStringList cells;
            for (int c = 0; c < count; ++c) cells << g.TextMatrix(r, c);
            if (isOpening) {
                // Each row's cells go through the rule as a list of texts and are written back
                // whole.
                ComputeOpeningRow(cells, -1, method, fyOpening, fyEnd);
            } else {
                ComputeAdditionRow(cells, -1, method, fyOpening, fyEnd);
            }
            for (int c = 0; c < count; ++c) g.setTextMatrix(r, c, cells[c]);
            any = true;
        }
    };
    run(opening, Opening::Count, Opening::FYOpening, true);
    run(addition, Addition::Count, Addition::FYOpening, false);
    // True when at least one row in either grid was recomputed.
    return any;
}
