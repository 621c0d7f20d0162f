#include "controls/EntryWindowParts.h"

#include <QLabel>

#include "controls/Cmd.h"

QLabel* MakeGridCaption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName("LblCaption");
    label->setAlignment(Qt::AlignCenter);
    QFont font("Tahoma", 9.75);
    font.setBold(true);
    label->setFont(font);
    return label;
}

cmd* MakeEntryButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new cmd(caption, parent);
    b->setObjectName(name);
    b->setMinimumSize(90, 28);
    return b;
}
