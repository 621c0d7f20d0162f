/*
 * Checks the about window's title, product, version and vendor labels and its icon, with the
 * vendor's short name set in the program state before the window is built, and that the
 * application icon gives a pixmap at 32 by 32.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "app/FrmAbout.h"
#include "controls/AppIcon.h"
#include "support/TestServer.h"

class FrmAboutTest : public DbTest {};

TEST_F(FrmAboutTest, NameVersionVendorAndIcon) {
    EXPECT_FALSE(AppIcon().isNull());
    EXPECT_FALSE(AppIcon().pixmap(32, 32).isNull());
    ctx->state.VendorShortName = "Acme Systems";
    FrmAbout about(*ctx);
    auto text = [&](const char* name) {
        auto* l = about.findChild<QLabel*>(name);
        return l ? l->text() : QString("<none>");
    };
    EXPECT_EQ(about.windowTitle(), "About QylCMA");
    EXPECT_EQ(text("lblProduct"), "QylCMA");
    EXPECT_EQ(text("lblVersion"), "Version 12.4.2");
    EXPECT_EQ(text("lblVendor"), "A Wym Software Product, distributed by Acme Systems");
    EXPECT_FALSE(about.findChild<QLabel*>("imgIcon")->pixmap().isNull());
    EXPECT_GE(about.minimumWidth(), 420);
}
