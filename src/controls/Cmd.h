#pragma once
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "controls/ButtonColors.h"
#include "controls/ButtonLayout.h"
#include "controls/PropertyBag.h"

// The program's own push button: paints itself in one of 14 styles and 4 colour schemes, follows
// the mouse with a hot look, shows a pressed look while a mouse button or the space bar is down,
// can carry a picture beside its caption, and raises `Click`. The caption's "&" marks the access
// key (Alt and the key click the button).
class cmd : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor BackOver READ backOver WRITE setBackOver)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor ForeOver READ foreOver WRITE setForeOver)
    Q_PROPERTY(QColor MaskColor READ maskColor WRITE setMaskColor)
    Q_PROPERTY(int ButtonType READ buttonType WRITE setButtonType)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int ColorScheme READ colorScheme WRITE setColorScheme)
    Q_PROPERTY(bool ShowFocusRect READ showFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(bool HandPointer READ handPointer WRITE setHandPointer)
    Q_PROPERTY(bool SoftBevel READ softBevel WRITE setSoftBevel)
    Q_PROPERTY(int PicturePosition READ picturePosition WRITE setPicturePosition)
    Q_PROPERTY(bool UseMaskColor READ useMaskColor WRITE setUseMaskColor)
    Q_PROPERTY(bool UseGreyscale READ useGreyscale WRITE setUseGreyscale)
    Q_PROPERTY(int SpecialEffect READ specialEffect WRITE setSpecialEffect)
    Q_PROPERTY(bool CheckBoxBehaviour READ checkBoxBehaviour WRITE setCheckBoxBehaviour)
    Q_PROPERTY(bool Value READ value WRITE setValue)

public:
    enum PaintState { Normal = 0, Pressed = 2 };

    explicit cmd(QWidget* parent = nullptr);
    explicit cmd(const QString& caption, QWidget* parent = nullptr);
    ~cmd() override;

    QColor backColor() const { return backColor_; }
    // Before the button is first shown (while its window is being set up) this also sets BackOver.
    void setBackColor(const QColor& colour);
    QColor backOver() const { return backOver_; }
    void setBackOver(const QColor& colour);
    QColor foreColor() const { return foreColor_; }
    // Before the button is first shown this also sets ForeOver.
    void setForeColor(const QColor& colour);
    QColor foreOver() const { return foreOver_; }
    void setForeOver(const QColor& colour);
    QColor maskColor() const { return maskColor_; }
    void setMaskColor(const QColor& colour);
    // 1 to 14.
    int buttonType() const { return buttonType_; }
    void setButtonType(int type);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString text() const { return caption_; }
    void setText(const QString& caption) { setCaption(caption); }
    // 1 system colours, 2 own colours, 3 fixed greys, 4 the parent window's colours.
    int colorScheme() const { return scheme_; }
    void setColorScheme(int scheme);
    bool showFocusRect() const { return showFocusRect_; }
    void setShowFocusRect(bool on);
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    QPixmap mouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QPixmap& icon);
    bool handPointer() const { return handPointer_; }
    void setHandPointer(bool on);
    bool softBevel() const { return softBevel_; }
    void setSoftBevel(bool on);
    QImage pictureNormal() const { return pictureNormal_; }
    void setPictureNormal(const QImage& picture);
    QImage pictureOver() const { return pictureOver_; }
    void setPictureOver(const QImage& picture);
    // 0 left of the caption, 1 right, 2 above, 3 below, 4 behind.
    int picturePosition() const { return picturePosition_; }
    void setPicturePosition(int position);
    bool useMaskColor() const { return useMaskColor_; }
    void setUseMaskColor(bool on);
    bool useGreyscale() const { return useGreyscale_; }
    void setUseGreyscale(bool on);
    // 0 none, 1 raised, 2 sunken, 3 shadowed caption and picture.
    int specialEffect() const { return specialEffect_; }
    void setSpecialEffect(int effect);
    bool checkBoxBehaviour() const { return checkBox_; }
    void setCheckBoxBehaviour(bool on);
    bool value() const { return value_; }
    void setValue(bool value);
    // The window's default button (shown so by styles 2 and 14) and its cancel button (Escape
    // clicks it).
    bool isDefault() const { return default_; }
    void setDefault(bool on);
    bool isCancel() const { return cancel_; }
    void setCancel(bool on);
    QString version() const { return "2.0.6 B"; }

    // Painting is suspended until Refresh, which lays the button out again and repaints it.
    void disableRefresh();
    void refresh();
    // Clicks the button as its access key does: nothing when it is disabled.
    void click();

    // The lower-case access key of the caption, or a null character.
    QChar accessKey() const { return accessKey_; }
    bool isHot() const { return hot_; }
    // The state last painted and the image painted, and how many paints were done.
    PaintState paintedState() const { return state_; }
    const QImage& surface() const { return surface_; }
    int paintCount() const { return paintCount_; }
    const ButtonColors::Palette& colours() const { return palette_; }
    // Whether a point of the client area belongs to the button's shape.
    bool hitTest(const QPoint& pos) const;

    // The saved design values, every key written ("BTYPE", "TX", "ENAB", "FONT", "COLTYPE", ...).
    void writeProperties(PropertyBag& bag) const;
    void readProperties(const PropertyBag& bag);

    QSize sizeHint() const override;

signals:
    void Click();
    void MouseDown(int& button, int& shift, float& x, float& y);
    void MouseMove(int& button, int& shift, float& x, float& y);
    void MouseUp(int& button, int& shift, float& x, float& y);
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int& shift);
    void KeyUP(int& keyCode, int& shift);
    void MouseOver();
    void MouseOut();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void init();
    void paintButton(PaintState state, bool force);
    void repaintButton() { paintButton(state_, true); }
    void computePalette();
    void arrange();
    void applyShape();
    void grabAccessKey();
    void leftClick();
    void becomeHot();
    void applyPointer();
    bool displayAsDefault() const;
    ButtonColors::PaletteInput paletteInput(const QColor& face) const;
    void pressFromMouse(QMouseEvent* event, bool doubleClick);

    QColor backColor_, backOver_, foreColor_, foreOver_, maskColor_;
    int buttonType_ = 2;
    QString caption_;
    int scheme_ = ButtonColors::SystemColours;
    bool showFocusRect_ = true;
    int mousePointer_ = 0;
    QPixmap mouseIcon_;
    bool handPointer_ = false;
    bool softBevel_ = false;
    QImage pictureNormal_, pictureOver_;
    int picturePosition_ = 0;
    bool useMaskColor_ = true;
    bool useGreyscale_ = false;
    int specialEffect_ = 0;
    bool checkBox_ = false;
    bool value_ = false;
    bool default_ = false;
    bool cancel_ = false;

    bool designTime_ = true;  // until first shown
    bool drawingAllowed_ = false;
    bool refreshDisabled_ = false;
    bool hot_ = false;
    bool painted_ = false;
    bool suppressClick_ = false;
    PaintState state_ = Normal;
    QString paintedCaption_;
    int lastButton_ = 0;
    int lastKey_ = 0;
    QChar accessKey_;
    int accessShortcut_ = 0;
    int cancelShortcut_ = 0;
    ButtonColors::Palette palette_, hotPalette_;
    ButtonLayout::Layout layout_;
    QImage surface_;
    int paintCount_ = 0;
    QMetaObject::Connection focusWatch_;
};

// The same button under a descriptive name.
using CommandButton = cmd;
