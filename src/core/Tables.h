#pragma once

// Every table name of the database, written once, in the spelling of the schema. The server
// compares table names without regard to case, so other spellings reach the same table.
namespace Tables {

// Consultant firms and their members.
inline constexpr const char* dbcamaster = "dbcamaster";
inline constexpr const char* dbCAMember = "dbCAMember";

// Per-project tables (the project key is cCodeNo and nProjID).
inline constexpr const char* DBCMAProjectMaster = "DBCMAProjectMaster";
inline constexpr const char* DBCMAAdditionalInfo = "DBCMAAdditionalInfo";
inline constexpr const char* DBCMAProjectCost = "DBCMAProjectCost";
inline constexpr const char* DBCMAProjectExp = "DBCMAProjectExp";
inline constexpr const char* DBCMAMeansFinance = "DBCMAMeansFinance";
inline constexpr const char* DBCMAPartnerDtl = "DBCMAPartnerDtl";
inline constexpr const char* DBCMAItemGoodsDtl = "DBCMAItemGoodsDtl";
inline constexpr const char* DBCMADirectExp = "DBCMADirectExp";
inline constexpr const char* DBCMAInterestDtl = "DBCMAInterestDtl";
inline constexpr const char* DBCMADepChart = "DBCMADepChart";
inline constexpr const char* DBCMADepAddDtl = "DBCMADepAddDtl";
inline constexpr const char* DBCMADepDelDtl = "DBCMADepDelDtl";
inline constexpr const char* DBCMAProjectionDtl = "DBCMAProjectionDtl";
inline constexpr const char* DBCMAProjPartnerDtl = "DBCMAProjPartnerDtl";
inline constexpr const char* DBCMAProductRatio = "DBCMAProductRatio";
inline constexpr const char* DBCMALimitBank = "DBCMALimitBank";
inline constexpr const char* DBCMADocAttached = "DBCMADocAttached";
inline constexpr const char* DBCMALoanSenctionDtl = "DBCMALoanSenctionDtl";
inline constexpr const char* DBCMA_DepMain = "DBCMA_DepMain";
inline constexpr const char* DBCMA_DepChild = "DBCMA_DepChild";

// Registry of the family's per-project tables, version of the last program, reminder notes.
inline constexpr const char* Tables_Halvoric = "Tables_Halvoric";
inline constexpr const char* DBVersion = "DBVersion";
inline constexpr const char* TblQylPAD = "TblQylPAD";

// The legacy table of loan sanctions, moved into DBCMALoanSenctionDtl and dropped at start-up.
inline constexpr const char* DBCMAMIS = "DBCMAMIS";

// The family's shared client tables (created by the client master when missing).
inline constexpr const char* ListEmp = "ListEmp";
inline constexpr const char* ListEmpAssesYear = "ListEmpAssesYear";
inline constexpr const char* Listfill = "Listfill";
inline constexpr const char* ListGrp = "ListGrp";
inline constexpr const char* EmpListSort = "EmpListSort";
// Signatures in use by the family's other programs (read only).
inline constexpr const char* dbcasel = "dbcasel";

// Statement work tables: temporary tables on the one connection, under the names callers pass.
inline constexpr const char* DBCMATmpTable = "DBCMATmpTable";
inline constexpr const char* DBCMATmpTableCR = "DBCMATmpTableCR";
inline constexpr const char* DBCMATmpTableDR = "DBCMATmpTableDR";
inline constexpr const char* DBCMATmpTablePNL = "DBCMATmpTablePNL";
inline constexpr const char* DBCMATmpTableBALCr = "DBCMATmpTableBALCr";
// The statements the ratio tables and the DSCR statement are computed from.
inline constexpr const char* TableTmpPnL = "TableTmpPnL";
inline constexpr const char* TableTmpBSCR = "TableTmpBSCR";
inline constexpr const char* TableTmpBSDR = "TableTmpBSDR";
// The last loan schedule charted (the loan window writes it, the report viewer reads it).
inline constexpr const char* DBTmpInterestChart = "DBTmpInterestChart";

// Every table the schema stores, the family's shared tables included. A work table never takes one of
// these names: a temporary table of that name would hide the stored one from the connection.
inline constexpr const char* StoredTables[] = {dbcamaster,
                                               dbCAMember,
                                               DBCMAProjectMaster,
                                               DBCMAAdditionalInfo,
                                               DBCMAProjectCost,
                                               DBCMAProjectExp,
                                               DBCMAMeansFinance,
                                               DBCMAPartnerDtl,
                                               DBCMAItemGoodsDtl,
                                               DBCMADirectExp,
                                               DBCMAInterestDtl,
                                               DBCMADepChart,
                                               DBCMADepAddDtl,
                                               DBCMADepDelDtl,
                                               DBCMAProjectionDtl,
                                               DBCMAProjPartnerDtl,
                                               DBCMAProductRatio,
                                               DBCMALimitBank,
                                               DBCMADocAttached,
                                               DBCMALoanSenctionDtl,
                                               DBCMA_DepMain,
                                               DBCMA_DepChild,
                                               Tables_Halvoric,
                                               DBVersion,
                                               TblQylPAD,
                                               DBCMAMIS,
                                               ListEmp,
                                               ListEmpAssesYear,
                                               Listfill,
                                               ListGrp,
                                               EmpListSort,
                                               dbcasel};

}  // namespace Tables
