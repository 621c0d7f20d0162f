// The sample manufacturer and trader (also the trader run as a partnership), in lakhs with the format
// "0.00": every form and statement adds up as it is shown, in every year (support/FormsAddUp.h).
#include <gtest/gtest.h>

#include "core/Database.h"
#include "support/FormsAddUp.h"
#include "support/SampleProject.h"
#include "support/TestServer.h"

namespace {

class FormsAddUpTest : public DbTest {};

}  // namespace

TEST_F(FormsAddUpTest, SampleProjectsAddUpAsShown) {
    int n = 0;
    for (const QString kind : {"mfc", "trd", "prt"}) {
        for (const QString format : {"0.00"}) {
            SCOPED_TRACE((kind + " " + format).toStdString());
            ++n;
            SampleProject p = kind == "mfc" ? SampleProject::writeManufacturing(ctx->db, QString("ADDMFC%1").arg(n))
                                            : SampleProject::writeTrading(ctx->db, QString("ADD%1%2").arg(kind).arg(n));
            SampleProject::writeBalanceSheetRows(ctx->db, p);
            if (kind == "prt") {
                SampleProject::writePartners(ctx->db, p);
                p.clientStatus = "03";
            }
            p.makeCurrent(ctx->state);
            ctx->state.AmountFormat = format;
            // The samples hold rows that Forms II and III do not list (a deferred sales tax loan and statutory
            // dues added under their codes, other income outside the named heads): the statements count them,
            // those two forms do not, so the two cross-checks that compare them are left out here.
            const QStringList differences = FormsThatDoNotAddUp(*ctx, false);
            EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
        }
    }
}
