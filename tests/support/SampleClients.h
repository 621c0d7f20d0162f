#pragma once
#include "core/ClientMaster.h"
#include "support/SampleProject.h"

class AppContext;

// A client record whose unset texts are empty rather than null (the client table's columns are NOT NULL).
ClientRecord BlankClientRecord();

// Client C001, the partnership firm ("03") RAMESH KUMAR: no middle name, no address, every text not
// named here empty.
ClientRecord PartnerFirmClientRecord();

// The client that the grid printing and export tests head their pages with, made current: client
// tables prepared, client C001 "ACME TRADERS", 12, Shanti Kunj, MG Road, Camp, Pune 411001,
// Maharashtra, working on project "Expansion 2025" of base year 2024. Business nature, figure unit and
// the rest are left to each test.
void UseReportHeadingClient(AppContext& ctx);

// Client C001 of PartnerFirmClientRecord() saved, with the vendor settings kept in the test's root
// folder (`rootPath`/wymsetting), as the client windows and the main window expect.
void UsePartnerFirmClient(AppContext& ctx, const QString& rootPath);

// The client and project saved as the user's last choice: a main window made afterwards opens on them.
void RememberSelection(AppContext& ctx, const QString& clientCode, int projectId);

// The sample manufacturer's project 1 of client C001 with its balance sheet rows, saved as the user's last
// choice: the program (or a main window) started afterwards opens on it. The client itself is saved apart.
SampleProject WriteChosenManufacturer(AppContext& ctx);
