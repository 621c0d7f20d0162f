#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "grid/FlexGridModel.h"

class AppContext;

// The projects of the current client: the list, a project's name, bank and branch, the next project
// number, the save of the add/edit frame and the copy of a project under a new name.
class Projects {
public:
    explicit Projects(AppContext& ctx);

    // The natures of business a project can take, in list order.
    static QStringList NatureOfBusiness() { return {"Trader", "Manufacturer", "Service Industry"}; }

    struct Project {
        int id = 0;
        QString name;
        QString bank;
        QString address;
        QString nature;
    };

    // The list grid: "S.No", hidden "PrjID", "Project Name", "Nature of Business"; one row per project
    // of the current client, by project number. Not editable (the window sets that).
    void FillProjectList(FlexGridModel& grid);
    // The project of the current client with that number.
    std::optional<Project> LoadProjectForEdit(int projectId);
    // The client's highest project number plus one.
    int NextProjectNumber();

    enum class SaveResult { Saved, NameBlank, NatureBlank, TooLong, Declined, NotSaved };
    // The add/edit frame's Save. `project.id` 0 is a new project: it gets the next number, which is
    // written back. A blank name or nature, or a text longer than its column, is refused with its
    // message before anything is written. `natureChoosable` is true while the nature can still be chosen (asks first).
    // On Saved the project is the current project (CurrentProjectId); the caller reloads it.
    SaveResult SaveProject(Project& project, bool natureChoosable);

    // The copy frame's Save: checks, the question, then CopyProjectTables. Returns true when copied
    // (the success message has been shown). sourceId 0: no source chosen.
    bool CopyProject(int sourceId, const QString& newName);
    // True when the current client has a project of that name.
    bool ProjectNameExists(const QString& name);
    // Copies every per-project row of the source project to a new project of the current client under the
    // new name, in one transaction. Returns the new project's number, 0 when the source does not exist.
    int CopyProjectTables(int sourceId, const QString& newName);

    // Longest name, bank or branch a box takes.
    static constexpr int TextLength = 75;
    // Longest name, bank, branch or nature the project's columns hold.
    static constexpr int ColumnLength = 250;

private:
    AppContext& ctx_;
};
