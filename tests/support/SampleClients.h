#pragma once
#include "core/ClientMaster.h"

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
