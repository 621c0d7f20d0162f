#pragma once
#include <QString>
#include <QTextEdit>
#include <functional>

// The rich-text box: a text box that keeps its text as RTF (read and written by RtfCodec) and offers
// the selection's formats as the windows use them.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole text as RTF; setting text that is no RTF shows it as plain text.
    QString TextRTF() const;
    void setTextRTF(const QString& rtf);
    // The plain text.
    QString Text() const { return toPlainText(); }

    bool SelBold() const;
    void setSelBold(bool on);
    bool SelItalic() const;
    void setSelItalic(bool on);
    bool SelUnderline() const;
    void setSelUnderline(bool on);
    // Left, centre (Qt::AlignHCenter) or right.
    Qt::Alignment SelAlignment() const;
    void setSelAlignment(Qt::Alignment alignment);
    // True when every paragraph of the selection is a bullet point.
    bool SelBullet() const;
    // Bullets on, or off with the paragraphs' indent back to 0.
    void setSelBullet(bool on);
    QString SelFontName() const;
    void setSelFontName(const QString& name);
    double SelFontSize() const;
    void setSelFontSize(double points);

    // Loads a file: RTF when it begins with "{\rtf", else plain text (UTF-8, or code page 1252 when
    // it is not valid UTF-8). False (the box as it was) when it cannot be read.
    bool LoadFile(const QString& file);
    // Writes the text as RTF; false when the file could not be written.
    bool SaveFile(const QString& file) const;

protected:
    // Pasted or dropped text comes in as plain text at the caret, in the caret's formats.
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    // Replaces the shown document with one filled by `read`, keeping the box's document settings.
    void readDocument(const std::function<void(QTextDocument&)>& read);
};
