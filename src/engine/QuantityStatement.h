#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "core/AppContext.h"
#include "core/YearValues.h"

// The quantitative statement: per item of goods and year in use, opening stock, production,
// quantity available, quantity sold (or consumed), closing stock and holding days.
namespace EngineCalc {

// Columns of the quantitative statement's work table, as created after its name.
inline constexpr const char* QuantityTableLayout =
    "(nIGDID DOUBLE NOT NULL,cType VARCHAR(10) NOT NULL,cYearHead VARCHAR(25) NOT NULL,"
    "cParticular VARCHAR(255) NOT NULL,nOPSTK DOUBLE NOT NULL,nPROD DOUBLE NOT NULL,"
    "nTOTAL DOUBLE NOT NULL,nSALE DOUBLE NOT NULL,nCSSTK DOUBLE NOT NULL,nHLSTK DOUBLE NOT NULL)";

// The quantities entered for one item of goods.
struct QuantityItem {
    double nIGDID = 0;
    QString cType;  // IGDXRW, IGDWRK or IGDFIN
    QString cParticular;
    YearValues opening, closing, holding, sales;
    bool hasSales = false;
};

// One production ratio: `value` units of `input` per unit of `output`; cType PRFIN or PRWRK.
struct ProductionRatio {
    QString cType;
    double input = 0;
    double output = 0;
    double value = 0;
};

// One row of the statement (the QuantityTableLayout).
struct QuantityRow {
    double nIGDID = 0;
    QString cType, cYearHead, cParticular;
    double nOPSTK = 0, nPROD = 0, nTOTAL = 0, nSALE = 0, nCSSTK = 0, nHLSTK = 0;
};

// Computes the statement. `items` are in the order of the rows (item type, then item number);
// `years` are the year columns in use; `automatic` takes the closing stock of the estimated and
// projected years from the holding days. Each later year opens with the previous year's closing
// stock; the consumption of raw material and work in process (manufacturers only) follows from the
// production of their outputs, computed from that carried-over opening.
QList<QuantityRow> BuildQuantityStatement(const QList<QuantityItem>& items, const QList<ProductionRatio>& ratios,
                                          const QStringList& years, bool automatic, bool manufacturer);

// Reads the current project's quantities, builds the statement and writes it into the temporary
// work table `tableName` (dropped and created).
void GetDetailStatement(AppContext& ctx, const QString& tableName);

}  // namespace EngineCalc
