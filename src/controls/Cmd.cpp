/*
 * Self-drawn command button. Each setter stores its value and then, as needed, rebuilds the colour
 * palettes (computePalette), the caption and picture layout (arrange) and the window shape
 * (applyShape) before repainting. paintButton renders a full ButtonLook into the cached image
 * surface_, and paintEvent only copies that image to the screen. Mouse, key and shortcut events
 * move the button between the Normal and Pressed states and emit the VB-style signals. showEvent
 * sets drawingAllowed_, while hideEvent, disableRefresh and the destructor clear it; paintButton
 * builds nothing while it is false.
 */
#include "controls/Cmd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include "controls/ButtonPainter.h"
#include "controls/VbKeys.h"

using namespace ButtonColors;

cmd::cmd(QWidget* parent) : QWidget(parent) { init(); }

cmd::cmd(const QString& caption, QWidget* parent) : QWidget(parent) {
    init();
    setCaption(caption);
}

cmd::~cmd() {
    // Any paint requested during teardown, such as from the focusChanged connection, now returns
    // at once.
    drawingAllowed_ = false;
    // Drops the application-wide focusChanged connection made by setDefault.
    if (focusWatch_) disconnect(focusWatch_);
}

void cmd::init() {
    const QPalette& sys = QGuiApplication::palette();
    // Hover colours start equal to the normal ones; readProperties uses the same system-palette
    // defaults.
    backColor_ = backOver_ = sys.color(QPalette::Button);
    foreColor_ = foreOver_ = sys.color(QPalette::ButtonText);
    maskColor_ = QColor(0xC0, 0xC0, 0xC0);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The hot state comes from enterEvent and mouseMoveEvent, with mouse tracking on so moves
    // arrive without a button held.
    setAttribute(Qt::WA_Hover, false);
    computePalette();
    // The resize runs resizeEvent, which lays out and shapes the button; it paints only once
    // drawing is allowed.
    resize(sizeHint());
}

// Properties.

void cmd::setBackColor(const QColor& colour) {
    backColor_ = colour;
    // Until the first showEvent clears designTime_, a new back colour also becomes the hover
    // colour; afterwards the two are set separately.
    if (designTime_) backOver_ = colour;
    computePalette();
    repaintButton();
}

void cmd::setBackOver(const QColor& colour) {
    backOver_ = colour;
    computePalette();
    repaintButton();
}

void cmd::setForeColor(const QColor& colour) {
    foreColor_ = colour;
    if (designTime_) foreOver_ = colour;
    computePalette();
    repaintButton();
}

void cmd::setForeOver(const QColor& colour) {
    foreOver_ = colour;
    computePalette();
    repaintButton();
}

void cmd::setMaskColor(const QColor& colour) {
    maskColor_ = colour;
    computePalette();
    repaintButton();
}

void cmd::setButtonType(int type) {
    buttonType_ = type;
    // At design time type 5 also bolds the font; setFont then runs the FontChange branch of
    // changeEvent.
    if (designTime_ && type == 5) {
        QFont f = font();
        f.setBold(true);
        setFont(f);
    }
    computePalette();
    arrange();
    // The window region depends on the button type, so the shape is rebuilt here.
    applyShape();
    if (height() > 0) paintButton(Normal, true);
}

void cmd::setCaption(const QString& caption) {
    caption_ = caption;
    // The Alt access-key shortcut follows the caption, so it is grabbed again on every caption
    // change.
    grabAccessKey();
    arrange();
    // sizeHint measures the caption, so layouts must ask for the size again.
    updateGeometry();
    paintButton(Normal, true);
}

void cmd::setColorScheme(int scheme) {
    scheme_ = scheme;
    computePalette();
    paintButton(Normal, true);
}

void cmd::setShowFocusRect(bool on) {
    showFocusRect_ = on;
    repaintButton();
}

void cmd::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    applyPointer();
}

void cmd::setMouseIcon(const QPixmap& icon) {
    mouseIcon_ = icon;
    applyPointer();
}

void cmd::setHandPointer(bool on) {
    handPointer_ = on;
    if (on) {
        // 99 is the custom-icon case of applyPointer; switching off goes back to the arrow and
        // forgets the icon.
        mousePointer_ = 99;
    } else {
        mousePointer_ = 1;
        mouseIcon_ = QPixmap();
    }
    applyPointer();
}

void cmd::applyPointer() {
    // The hand pointer wins over any mousePointer_ value.
    if (handPointer_) {
        setCursor(Qt::PointingHandCursor);
        return;
    }
    switch (mousePointer_) {
        case 0:
            // 0 clears the widget cursor, so the parent's cursor shows.
            unsetCursor();
            break;
        case 1:
            setCursor(Qt::ArrowCursor);
            break;
        case 2:
            setCursor(Qt::CrossCursor);
            break;
        case 3:
            setCursor(Qt::IBeamCursor);
            break;
        case 11:
            setCursor(Qt::WaitCursor);
            break;
        case 99:
            // With no icon set, 99 falls back to the arrow.
            if (!mouseIcon_.isNull())
                setCursor(QCursor(mouseIcon_));
            else
                setCursor(Qt::ArrowCursor);
            break;
        // Any unlisted number, such as 5, gets the arrow.
        default:
            setCursor(Qt::ArrowCursor);
            break;
    }
}

void cmd::setSoftBevel(bool on) {
    softBevel_ = on;
    computePalette();
    repaintButton();
}

void cmd::setPictureNormal(const QImage& picture) {
    pictureNormal_ = picture;
    arrange();
    updateGeometry();
    repaintButton();
}

void cmd::setPictureOver(const QImage& picture) {
    pictureOver_ = picture;
    // The over picture is shown only while hot, so other times need no repaint.
    if (hot_) repaintButton();
}

void cmd::setPicturePosition(int position) {
    picturePosition_ = position;
    arrange();
    repaintButton();
}

void cmd::setUseMaskColor(bool on) {
    useMaskColor_ = on;
    // Mask and greyscale change only the picture, so a button without one is not repainted.
    if (!pictureNormal_.isNull()) repaintButton();
}

void cmd::setUseGreyscale(bool on) {
    useGreyscale_ = on;
    if (!pictureNormal_.isNull()) repaintButton();
}

void cmd::setSpecialEffect(int effect) {
    specialEffect_ = effect;
    repaintButton();
}

void cmd::setCheckBoxBehaviour(bool on) {
    checkBox_ = on;
    repaintButton();
}

void cmd::setValue(bool value) {
    value_ = value;
    // The value changes the look only in check-box mode, where a true value draws the button
    // pressed.
    if (checkBox_) paintButton(Normal, true);
}

void cmd::setDefault(bool on) {
    default_ = on;
    // The old connection is dropped first, so repeated setDefault(true) calls never stack repaint
    // connections.
    if (focusWatch_) disconnect(focusWatch_);
    // The default button looks so only while the focus is not on another button.
    if (on) focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this] { repaintButton(); });
    repaintButton();
}

void cmd::setCancel(bool on) {
    cancel_ = on;
    // grabShortcut returns a nonzero id; 0 marks no Escape shortcut. The shortcut arrives in
    // event() and clicks the button.
    if (cancelShortcut_) releaseShortcut(cancelShortcut_);
    cancelShortcut_ = on ? grabShortcut(QKeySequence(Qt::Key_Escape)) : 0;
}

void cmd::disableRefresh() {
    refreshDisabled_ = true;
    drawingAllowed_ = false;
}

void cmd::refresh() {
    refreshDisabled_ = false;
    computePalette();
    arrange();
    // Drawing resumes only if the button is visible; a hidden one waits for showEvent.
    drawingAllowed_ = isVisible();
    repaintButton();
}

void cmd::click() {
    if (isEnabled()) leftClick();
}

bool cmd::displayAsDefault() const {
    // A focused button always looks like the default one.
    if (hasFocus()) return true;
    if (!default_) return false;
    // A default button keeps that look unless the focus is on another cmd; for example, focus in a
    // line edit keeps it, and focus on a second cmd removes it.
    return qobject_cast<cmd*>(QApplication::focusWidget()) == nullptr;
}

bool cmd::hitTest(const QPoint& pos) const {
    // Points outside the type's window region do not count, so shaped buttons ignore their
    // cut-away corners.
    return rect().contains(pos) && ButtonLayout::WindowRegion(buttonType_, width(), height()).contains(pos);
}

// Palette, layout and shape.

PaletteInput cmd::paletteInput(const QColor& face) const {
    PaletteInput in;
    in.scheme = scheme_;
    in.buttonType = buttonType_;
    in.softBevel = softBevel_;
    in.face = face;
    in.foreColor = foreColor_;
    in.foreOver = foreOver_;
    in.maskColor = maskColor_;
    in.system = QGuiApplication::palette();
    const QWidget* parent = parentWidget();
    // Without a parent, the button's own palette with Window and WindowText stands in for the
    // parent colours.
    const QPalette pp = parent ? parent->palette() : palette();
    in.parentBack = pp.color(parent ? parent->backgroundRole() : QPalette::Window);
    in.parentText = pp.color(parent ? parent->foregroundRole() : QPalette::WindowText);
    return in;
}

void cmd::computePalette() {
    palette_ = ComputePalette(paletteInput(backColor_));
    // Only the OwnColours scheme gets a separate hover palette, built with BackOver as the face;
    // every other scheme reuses palette_.
    hotPalette_ = scheme_ == OwnColours ? ComputePalette(paletteInput(backOver_)) : palette_;
}

void cmd::arrange() {
    layout_ = ButtonLayout::Arrange(width(), height(), pictureNormal_.size(), picturePosition_, caption_,
                                    QFontMetrics(font()));
}

void cmd::applyShape() {
    const QRegion region = ButtonLayout::WindowRegion(buttonType_, width(), height());
    // A region that covers the whole rectangle needs no mask, so it is cleared instead of set.
    if (region == QRegion(rect()))
        clearMask();
    else
        setMask(region);
}

void cmd::grabAccessKey() {
    accessKey_ = ButtonLayout::AccessKey(caption_);
    // The previous Alt shortcut is released before a new one is grabbed; a caption with no access
    // key leaves the id at 0.
    if (accessShortcut_) releaseShortcut(accessShortcut_);
    accessShortcut_ = 0;
    if (!accessKey_.isNull()) {
        // The key is upper-cased for the sequence, so a key 's' grabs Alt+S.
        const QKeySequence key(QString("Alt+") + accessKey_.toUpper());
        if (!key.isEmpty()) accessShortcut_ = grabShortcut(key);
    }
}

// Painting.

void cmd::paintButton(PaintState state, bool force) {
    // A checked check-box button always draws pressed, whatever state was asked for.
    if (checkBox_ && value_) state = Pressed;
    // Unforced calls are skipped when the state and caption match the last paint, so repeated
    // mouse moves build no images.
    if (!force && painted_ && state == state_ && caption_ == paintedCaption_) return;
    // The cached state is recorded only past this check, so a paint blocked here is never mistaken
    // for a finished one.
    if (!drawingAllowed_ || height() <= 0 || width() <= 0) return;
    state_ = state;
    paintedCaption_ = caption_;
    painted_ = true;

    ButtonLook look;
    look.buttonType = buttonType_;
    look.scheme = scheme_;
    // The hover palette is used while hot; outside the OwnColours scheme it equals palette_.
    look.palette = hot_ ? hotPalette_ : palette_;
    look.pressed = state == Pressed;
    look.hot = hot_;
    look.focused = hasFocus();
    look.enabled = isEnabled();
    look.displayAsDefault = displayAsDefault();
    look.showFocusRect = showFocusRect_;
    look.softBevel = softBevel_;
    look.specialEffect = specialEffect_;
    look.picturePosition = picturePosition_;
    look.caption = caption_;
    look.font = font();
    // Pictures are flattened on every paint against the mask colour of the palette in use.
    look.pictureNormal = ButtonPainter::Flatten(pictureNormal_, look.palette.mask);
    look.pictureOver = ButtonPainter::Flatten(pictureOver_, look.palette.mask);
    look.useMaskColor = useMaskColor_;
    look.useGreyscale = useGreyscale_;
    look.layout = layout_;
    look.inner = ButtonLayout::InnerRect(buttonType_, width(), height());
    surface_ = ButtonPainter::Paint(look, size());
    ++paintCount_;
    // update() only schedules paintEvent, which copies surface_.
    update();
}

void cmd::paintEvent(QPaintEvent*) {
    if (surface_.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, surface_);
}

QSize cmd::sizeHint() const {
    const QFontMetrics fm(font());
    // Example: a 50x15 caption with a 16x16 picture at position 0 gives w = 50+24+16+4 = 94 and h
    // = max(15+10, 16+8) = 25, so the hint is 94x25.
    const QRect text = fm.boundingRect(QRect(0, 0, 400, 200), ButtonLayout::kCaptionFlags, caption_);
    int w = text.width() + 24, h = text.height() + 10;
    if (!pictureNormal_.isNull()) {
        // Positions 0 and 1 add the picture width beside the text; positions 2 and 3 add its
        // height.
        if (picturePosition_ == 0 || picturePosition_ == 1) w += pictureNormal_.width() + 4;
        if (picturePosition_ == 2 || picturePosition_ == 3) h += pictureNormal_.height() + 2;
        h = std::max(h, pictureNormal_.height() + 8);
    }
    // The hint is never smaller than 75x25.
    return {std::max(w, 75), std::max(h, 25)};
}

// Life cycle.

void cmd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The layout, shape and image all depend on the size, so each is rebuilt for the new one.
    arrange();
    applyShape();
    if (height() > 0) paintButton(Normal, true);
}

void cmd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Clearing designTime_ makes BackColor and ForeColor independent of their hover colours from
    // now on.
    designTime_ = false;
    // After disableRefresh, showing the button does not re-enable drawing; only refresh does.
    if (!refreshDisabled_) drawingAllowed_ = true;
    // The palette reads the parent's colours, which are known once the button is shown.
    computePalette();
    arrange();
    applyShape();
    paintButton(Normal, true);
}

void cmd::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    drawingAllowed_ = false;
}

void cmd::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
        case QEvent::EnabledChange:
            // A disabled button cannot stay hot, so it loses its hover look.
            if (!isEnabled()) hot_ = false;
            paintButton(Normal, true);
            break;
        case QEvent::FontChange:
            arrange();
            updateGeometry();
            paintButton(Normal, true);
            break;
        case QEvent::PaletteChange:
        // A new palette or parent changes the parent colours that feed computePalette.
        case QEvent::ParentChange:
            computePalette();
            repaintButton();
            break;
        default:
            break;
    }
}

bool cmd::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(event);
        // An ambiguous access key, one that another widget also grabbed, only moves the focus
        // here. A unique access key or the Escape cancel shortcut clicks the button.
        if (se->isAmbiguous() && se->shortcutId() == accessShortcut_) {
            setFocus(Qt::ShortcutFocusReason);
        } else if (isEnabled()) {
            leftClick();
        }
        // The shortcut is consumed even when the button is disabled.
        return true;
    }
    return QWidget::event(event);
}

void cmd::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus rectangle and the default look depend on the focus, so both focus changes repaint.
    repaintButton();
}

void cmd::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    repaintButton();
}

// Mouse.

void cmd::pressFromMouse(QMouseEvent* event, bool doubleClick) {
    int button = VbKeys::MouseButton(event->button());
    int shift = VbKeys::ShiftMask(event->modifiers());
    // A double click reports 0,0 as its position.
    float x = doubleClick ? 0.f : float(event->position().x());
    float y = doubleClick ? 0.f : float(event->position().y());
    emit MouseDown(button, shift, x, y);
    // The press button is kept so mouseReleaseEvent can tell whether this press may end in a
    // Click.
    lastButton_ = VbKeys::MouseButton(event->button());
    // A right press emits MouseDown but never draws the button pressed.
    if (event->button() != Qt::RightButton) paintButton(Pressed, false);
}

void cmd::mousePressEvent(QMouseEvent* event) {
    // Presses outside the shape are ignored, so they pass to the widget behind.
    if (!hitTest(event->position().toPoint())) {
        event->ignore();
        return;
    }
    suppressClick_ = false;
    pressFromMouse(event, false);
}

void cmd::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is a second press; it gives no second Click.
    if (event->button() == Qt::LeftButton) {
        pressFromMouse(event, true);
        // This flag stops the following release from emitting a second Click.
        suppressClick_ = true;
    } else {
        // A double click with any other button is treated as a plain press.
        mousePressEvent(event);
    }
}

void cmd::mouseReleaseEvent(QMouseEvent* event) {
    int button = VbKeys::MouseButton(event->button());
    int shift = VbKeys::ShiftMask(event->modifiers());
    float x = float(event->position().x()), y = float(event->position().y());
    // MouseUp is emitted for every release, even outside the shape.
    emit MouseUp(button, shift, x, y);
    if (event->button() == Qt::RightButton) return;
    paintButton(Normal, false);
    // A Click needs a left release after a press recorded as button 1, no preceding double click,
    // and a release point inside the shape.
    const bool click = event->button() == Qt::LeftButton && lastButton_ == 1 && !suppressClick_ &&
                       hitTest(event->position().toPoint());
    suppressClick_ = false;
    if (click && isEnabled()) leftClick();
}

void cmd::leftClick() {
    // The value flips before painting, so a checked check-box button stays drawn pressed.
    if (checkBox_) value_ = !value_;
    paintButton(Normal, true);
    // repaint() draws at once, so the released look shows before the Click handlers run.
    repaint();
    emit Click();
}

void cmd::becomeHot() {
    hot_ = true;
    paintButton(Normal, true);
    emit MouseOver();
}

void cmd::mouseMoveEvent(QMouseEvent* event) {
    int button = VbKeys::MouseButton(event->buttons());
    int shift = VbKeys::ShiftMask(event->modifiers());
    float x = float(event->position().x()), y = float(event->position().y());
    emit MouseMove(button, shift, x, y);
    // Right or middle drags change nothing on the button.
    if (event->buttons() & (Qt::RightButton | Qt::MiddleButton)) return;
    if (!hitTest(event->position().toPoint())) {
        // Outside the shape the button is drawn Normal; this paint is unforced, so it is cheap
        // when already Normal.
        paintButton(Normal, false);
    } else if (event->buttons() == Qt::NoButton) {
        if (!hot_) becomeHot();
    } else if (event->buttons() & Qt::LeftButton) {
        // A left drag inside draws Pressed with the hover palette. hot_ is then cleared, so the
        // next move with no button held goes through becomeHot again.
        hot_ = true;
        paintButton(Pressed, false);
        hot_ = false;
    }
}

void cmd::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // Entering with a button held, or while disabled, does not make the button hot.
    if (QApplication::mouseButtons() == Qt::NoButton && !hot_ && isEnabled()) becomeHot();
}

void cmd::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // Only a hot button emits MouseOut.
    if (!hot_) return;
    hot_ = false;
    paintButton(Normal, true);
    emit MouseOut();
}

// Keys.

void cmd::keyPressEvent(QKeyEvent* event) {
    int keyCode = VbKeys::KeyCode(*event);
    int shift = VbKeys::ShiftMask(event->modifiers());
    emit KeyDown(keyCode, shift);
    // The host may change or clear the key code: the button acts on what it is left with.
    lastKey_ = keyCode;
    bool handled = true;
    switch (keyCode) {
        case 32:  // Space
            // Space only draws the button pressed; the Click comes on its release in
            // keyReleaseEvent.
            if (!event->isAutoRepeat()) paintButton(Pressed, false);
            break;
        case 37:  // Left
        case 38:  // Up
            // The arrow keys move the focus, Left and Up backward and Right and Down forward.
            focusNextPrevChild(false);
            break;
        case 39:  // Right
        case 40:  // Down
            focusNextPrevChild(true);
            break;
        case 13:
            // The focused button is the window's default one: Enter presses it as its access key does.
            if (!event->isAutoRepeat() && isEnabled()) leftClick();
            break;
        default:
            // Unhandled keys are ignored, so they pass to the parent.
            handled = false;
            break;
    }
    int keyAscii = VbKeys::KeyAscii(*event);
    if (keyAscii != 0) emit KeyPress(keyAscii);
    if (handled)
        event->accept();
    else
        event->ignore();
}

void cmd::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are ignored, so holding Space gives one Click.
    if (event->isAutoRepeat()) return;
    int keyCode = VbKeys::KeyCode(*event);
    int shift = VbKeys::ShiftMask(event->modifiers());
    emit KeyUP(keyCode, shift);
    // A Space release clicks only after a Space press on this button, so a Space pressed elsewhere
    // before the focus arrived does not click. Resetting lastKey_ allows one Click per press.
    if (keyCode == 32 && lastKey_ == 32) {
        lastKey_ = 0;
        if (checkBox_) value_ = !value_;
        paintButton(Normal, false);
        repaint();
        emit Click();
        return;
    }
    event->ignore();
}

// Saved design values.

void cmd::writeProperties(PropertyBag& bag) const {
    // readProperties reads back these same keys.
    bag.write("BTYPE", buttonType_);
    bag.write("TX", caption_);
    bag.write("ENAB", isEnabled());
    bag.write("FONT", font());
    bag.write("COLTYPE", scheme_);
    bag.write("FOCUSR", showFocusRect_);
    bag.write("BCOL", backColor_);
    bag.write("BCOLO", backOver_);
    bag.write("FCOL", foreColor_);
    bag.write("FCOLO", foreOver_);
    bag.write("MCOL", maskColor_);
    bag.write("MPTR", mousePointer_);
    bag.write("MICON", mouseIcon_);
    bag.write("PICN", pictureNormal_);
    bag.write("PICH", pictureOver_);
    bag.write("UMCOL", useMaskColor_);
    bag.write("SOFT", softBevel_);
    bag.write("PICPOS", picturePosition_);
    bag.write("NGREY", useGreyscale_);
    bag.write("FX", specialEffect_);
    bag.write("HAND", handPointer_);
    bag.write("CHECK", checkBox_);
    bag.write("VALUE", value_);
}

void cmd::readProperties(const PropertyBag& bag) {
    const bool wasAllowed = drawingAllowed_;
    // Drawing is off while fields are read, so the changeEvents raised by setFont and setEnabled
    // paint nothing.
    drawingAllowed_ = false;
    const QPalette& sys = QGuiApplication::palette();
    buttonType_ = bag.read("BTYPE", 2).toInt();
    caption_ = bag.read("TX", QString()).toString();
    const bool enabled = bag.read("ENAB", true).toBool();
    setFont(bag.read("FONT", font()).value<QFont>());
    scheme_ = bag.read("COLTYPE", 1).toInt();
    showFocusRect_ = bag.read("FOCUSR", true).toBool();
    backColor_ = bag.read("BCOL", sys.color(QPalette::Button)).value<QColor>();
    // A missing hover colour defaults to the normal colour just read.
    backOver_ = bag.read("BCOLO", backColor_).value<QColor>();
    foreColor_ = bag.read("FCOL", sys.color(QPalette::ButtonText)).value<QColor>();
    foreOver_ = bag.read("FCOLO", foreColor_).value<QColor>();
    maskColor_ = bag.read("MCOL", QColor(0xC0, 0xC0, 0xC0)).value<QColor>();
    mousePointer_ = bag.read("MPTR", 0).toInt();
    mouseIcon_ = bag.read("MICON", QPixmap()).value<QPixmap>();
    pictureNormal_ = bag.read("PICN", QImage()).value<QImage>();
    pictureOver_ = bag.read("PICH", QImage()).value<QImage>();
    useMaskColor_ = bag.read("UMCOL", true).toBool();
    softBevel_ = bag.read("SOFT", false).toBool();
    picturePosition_ = bag.read("PICPOS", 0).toInt();
    useGreyscale_ = bag.read("NGREY", false).toBool();
    specialEffect_ = bag.read("FX", 0).toInt();
    checkBox_ = bag.read("CHECK", false).toBool();
    value_ = bag.read("VALUE", false).toBool();
    // The hand pointer setting decides the pointer, whatever pointer was saved.
    setHandPointer(bag.read("HAND", false).toBool());
    setEnabled(enabled);
    grabAccessKey();
    computePalette();
    arrange();
    applyShape();
    // The earlier drawing permission is restored before the single forced paint that shows the
    // loaded design.
    drawingAllowed_ = wasAllowed;
    paintButton(Normal, true);
}
