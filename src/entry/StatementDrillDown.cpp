#include "entry/StatementDrillDown.h"

#include <QMap>

namespace {

const char* const FlagTypeForm = "frmFlagType";
const char* const DirectExpForm = "frmDirectExp";
const char* const PanelForm = "frmPanel";
const char* const LoanForm = "FrmCashCrLimit";
const char* const DepreciationForm = "frmDepreciationChart";
const char* const PartnersForm = "FrmPartnerProjDtl";

using Table = QMap<int, DrillDownTarget>;

const Table& Liabilities() {
    static const Table t = {
        {2, {"SHRCAP", FlagTypeForm}},  {3, {"RAS-GEN", PanelForm}},    {4, {"TRMLIA", FlagTypeForm}},
        {5, {"STB-APPBNK", PanelForm}}, {6, {"SNDCRD", FlagTypeForm}},  {7, {"OCULIA", FlagTypeForm}},
        {8, {"PRVTAX", FlagTypeForm}},  {10, {"ADDINF", FlagTypeForm}},
    };
    return t;
}

const Table& Assets() {
    static const Table t = {
        {13, {"FXDAST", DepreciationForm}}, {14, {"NCUAST", FlagTypeForm}}, {15, {"ITGAST", FlagTypeForm}},
        {16, {"INVDTL", FlagTypeForm}},     {17, {"STKHND", FlagTypeForm}}, {18, {"SNDDEB", FlagTypeForm}},
        {19, {"OCUAST", FlagTypeForm}},     {20, {"CSHBNK", FlagTypeForm}},
    };
    return t;
}

const Table& Trading() {
    static const Table t = {
        {2, {"SLSAMT", DirectExpForm}},         {3, {"OTRINC", DirectExpForm}},
        {4, {"STK-OPNSTK", PanelForm}},         {5, {"PURAMT", DirectExpForm}},
        {6, {"EXPDIR", DirectExpForm, true}},   {7, {"STK-CLSSTK", PanelForm}},
        {8, {"EXPINDIR", DirectExpForm, true}}, {10, {"BBCASHCR", LoanForm}},
        {11, {"DEPREC", DepreciationForm}},     {13, {"NOPINC", FlagTypeForm}},
        {14, {"NOPEXP", FlagTypeForm}},         {16, {"PRVTAX", FlagTypeForm}},
        {17, {"PRVTAX", FlagTypeForm}},         {18, {"BRKDMESTIC", PanelForm}},
    };
    return t;
}

const Table& Manufacturing() {
    static const Table t = {
        {2, {"SLSAMT", DirectExpForm}},       {3, {"RM-OPNSTK", PanelForm}},
        {4, {"PURAMT", DirectExpForm}},       {5, {"RM-CLSSTK", PanelForm}},
        {6, {"PEROINDIA", FlagTypeForm}},     {7, {"STRSPR", FlagTypeForm}},
        {8, {"EXPDIR", DirectExpForm, true}}, {10, {"WIP-OPNSTK", PanelForm}},
        {11, {"WIP-CLSSTK", PanelForm}},      {13, {"FG-OPNSTK", PanelForm}},
        {14, {"FG-CLSSTK", PanelForm}},       {16, {"EXPINDIR", DirectExpForm, true}},
        {18, {"BBCASHCR", LoanForm}},         {19, {"DEPREC", DepreciationForm}},
        {21, {"NOPINC", FlagTypeForm}},       {22, {"NOPEXP", FlagTypeForm}},
        {24, {"PRVTAX", FlagTypeForm}},       {26, {"BRKDMESTIC", PanelForm}},
    };
    return t;
}

const Table& TradingSensitivity() {
    static const Table t = {
        {2, {"SLSAMT", DirectExpForm}},
        {3, {"OTRINC", DirectExpForm}},
        {5, {"PURAMT", DirectExpForm}},
        {6, {"EXPDIR", DirectExpForm, true}},
    };
    return t;
}

const Table& ManufacturingSensitivity() {
    static const Table t = {
        {2, {"SLSAMT", DirectExpForm}},
        {4, {"PURAMT", DirectExpForm}},
        {7, {"STRSPR", FlagTypeForm}},
        {8, {"EXPDIR", DirectExpForm, true}},
    };
    return t;
}

const Table* tableOf(const QString& section) {
    if (section == "BSHTCR") return &Liabilities();
    if (section == "BSHTDR") return &Assets();
    if (section == "PNLTRD") return &Trading();
    if (section == "PNLMFC") return &Manufacturing();
    if (section == "PNLTRD-SA") return &TradingSensitivity();
    if (section == "PNLMFC-SA") return &ManufacturingSensitivity();
    return nullptr;
}

}  // namespace

std::optional<DrillDownTarget> SelectOptionTarget(const QString& section, int row, const QString& clientStatus,
                                                  const QString& businessNature) {
    const Table* table = tableOf(section);
    if (!table) return std::nullopt;
    const auto it = table->constFind(row);
    if (it == table->constEnd()) return std::nullopt;
    DrillDownTarget target = *it;
    if (section == "BSHTCR" && row == 2 && clientStatus == "03") target.window = PartnersForm;
    if (section == "PNLTRD-SA" && row == 3 && businessNature.compare("Service Industry", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return target;
}
