/*
 * Builds the About dialog from the program state. It shows the icon, the product name in a larger
 * bold font, the version, a vendor line and the purpose. The labels are selectable, and OK accepts
 * the dialog.
 */
#include "app/FrmAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/AppIcon.h"
#include "core/AppContext.h"

FrmAbout::FrmAbout(AppContext& ctx, QWidget* parent) : QDialog(parent) {
    const ProgramState& s = ctx.state;
    // In launcher mode a fixed name replaces the product title, in both the window title and the
    // large label.
    const QString title = s.LauncherMode ? QString("HALVORIC") : s.ProductTitle;
    setObjectName("FrmAbout");
    setWindowTitle("About " + title);
    setWindowIcon(AppIcon());

    auto* picture = new QLabel(this);
    picture->setObjectName("imgIcon");
    picture->setPixmap(AppIcon().pixmap(64, 64));
    auto* product = new QLabel(title, this);
    product->setObjectName("lblProduct");
    QFont big = product->font();
    // Scales the default size, so a 9-point font becomes 14.4 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel("Version " + ProgramState::versionText(), this);
    version->setObjectName("lblVersion");
    // Trimmed, so a vendor name of only blanks counts as none and the shorter line is shown.
    const QString vendor = s.VendorShortName.trimmed();
    auto* vendorLine = new QLabel(
        vendor.isEmpty() ? QString("A Wym Software Product") : "A Wym Software Product, distributed by " + vendor,
        this);
    vendorLine->setObjectName("lblVendor");
    auto* purpose = new QLabel("CMA data for the financial part of bank credit proposals", this);
    purpose->setObjectName("lblPurpose");
    // Selectable, so the version and vendor text can be copied.
    for (QLabel* l : {product, version, vendorLine, purpose}) l->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addWidget(version);
    texts->addWidget(vendorLine);
    texts->addWidget(purpose);
    auto* top = new QHBoxLayout;
    // Aligned to the top, so the icon stays at the top when the texts are taller.
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    // Stretch 1 gives any extra width to the texts rather than to the icon.
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Wide enough that the window manager never cuts the title.
    setMinimumWidth(std::max(420, fontMetrics().horizontalAdvance(windowTitle()) + 160));
}
