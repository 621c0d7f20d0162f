/*
 * Helpers that name a project window, set its title and give it a centring grid layout, plus one
 * that makes a centred heading label; CentredFrame builds on CentringGrid.
 */
#include "controls/CentredFrame.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "controls/FormBuilders.h"

QGridLayout* CentringGrid(QWidget* window, const char* name, const QString& title) {
    window->setObjectName(name);
    window->setWindowTitle(title);
    QGridLayout* outer = CentringLayout();
    window->setLayout(outer);
    return outer;
}

QFrame* CentredFrame(QWidget* window, const char* name, const QString& title) {
    QGridLayout* outer = CentringGrid(window, name, title);
    auto* frame = new QFrame(window);
    frame->setObjectName("Frame1");
    // Row 1, column 1 is the middle cell of the centring grid, so the frame stays centred at its
    // designed size.
    outer->addWidget(frame, 1, 1);
    return frame;
}

QLabel* HeadingLabel(QFrame* frame, const QString& text, const char* name) {
    auto* label = new QLabel(text, frame);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
