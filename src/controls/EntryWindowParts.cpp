/*
 * Builds the bold, centred caption label in a fixed font, owned by the given parent.
 */
#include "controls/EntryWindowParts.h"

#include <QLabel>

QLabel* MakeGridCaption(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName("LblCaption");
    label->setAlignment(Qt::AlignCenter);
    QFont font("Tahoma", 9.75);
    font.setBold(true);
    label->setFont(font);
    return label;
}
