/*
 * Builds client records for the tests, saves them through ClientMaster, and makes a client current
 * either in program state or in the stored last-choice settings. WriteChosenManufacturer chains
 * the sample project writers with RememberSelection, so the remembered pair matches the rows just
 * written.
 */
#include "support/SampleClients.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "platform/UserSettings.h"

ClientRecord BlankClientRecord() {
    ClientRecord c;
    // Each text member in the list is set to "", so none stays a null QString; cCodeNo is not
    // listed and keeps its default.
    for (QString* t :
         {&c.cStatus,  &c.cGrpCode, &c.cName,      &c.cMidName, &c.cLastName, &c.cPAN,    &c.dDOB,   &c.cSignPerson,
          &c.cFather,  &c.cHouseNo, &c.cHouseName, &c.cStreet,  &c.cArea,     &c.cCity,   &c.cState, &c.cPin,
          &c.cStdCode, &c.cPhone,   &c.cMobile,    &c.cFax,     &c.cEmail,    &c.cWebsite})
        *t = "";
    return c;
}

ClientRecord PartnerFirmClientRecord() {
    ClientRecord c = BlankClientRecord();
    c.cCodeNo = "C001";
    c.cStatus = "03";
    c.cName = "RAMESH";
    c.cLastName = "KUMAR";
    return c;
}

void UseReportHeadingClient(AppContext& ctx) {
    ClientMaster master(ctx);
    // The client tables are prepared here, so this works on a fresh database; UsePartnerFirmClient
    // does not prepare them.
    master.PrepareClientDatabase();
    // This starts from a default ClientRecord rather than BlankClientRecord, so every text not
    // assigned below keeps its default value.
    ClientRecord c;
    c.cCodeNo = "C001";
    c.cName = "ACME";
    c.cLastName = "TRADERS";
    c.cHouseNo = "12";
    c.cHouseName = "Shanti Kunj";
    c.cStreet = "MG Road";
    c.cArea = "Camp";
    c.cCity = "Pune";
    c.cPin = "411001";
    c.cState = "Maharashtra";
    master.saveClient(c);
    ProgramState& s = ctx.state;
    // Only the in-memory program state is set here; nothing is written to the "QylCMA" settings
    // that RememberSelection uses.
    s.CurrentClientCode = "C001";
    s.CurrentClientName = "ACME TRADERS";
    s.CurrentProjectName = "Expansion 2025";
    s.BaseYear = 2024;
}

void UsePartnerFirmClient(AppContext& ctx, const QString& rootPath) {
    // The directory is set before the save, so it is already in place when saveClient runs.
    ctx.state.VendorSettingsDir = rootPath + "/wymsetting";
    ClientMaster(ctx).saveClient(PartnerFirmClientRecord());
}

void RememberSelection(AppContext& ctx, const QString& clientCode, int projectId) {
    // Both values go under the same "QylCMA"/"Setting" group, and the project id is stored as
    // text.
    ctx.settings.SaveSetting("QylCMA", "Setting", "cCode", clientCode);
    ctx.settings.SaveSetting("QylCMA", "Setting", "pCode", QString::number(projectId));
}

SampleProject WriteChosenManufacturer(AppContext& ctx) {
    // The code "C001" and project 1 passed here are the same pair that RememberSelection stores
    // below.
    const SampleProject p = SampleProject::writeManufacturing(ctx.db, "C001", 1);
    SampleProject::writeBalanceSheetRows(ctx.db, p);
    RememberSelection(ctx, "C001", 1);
    return p;
}
