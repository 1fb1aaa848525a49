#pragma once

#include <QByteArray>
#include <QDialog>
#include <QFont>
#include <QModelIndex>

class QComboBox;
class QDialogButtonBox;
class QEvent;
class QFontComboBox;
class QLabel;
class QListWidget;

// Shows the characters of an installed font, 128 code points at a time,
// and makes the one picked an SVG picture (see GlyphPicture). The family
// chosen last is remembered.
class FontSymbolDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FontSymbolDialog(QWidget *parent = nullptr);

    // The picture, read after the dialog was accepted; empty when no glyph
    // was selected or its outline is empty.
    QByteArray picture;

    QLabel *label;
    QFontComboBox *fontComboBox;
    QLabel *label_2;
    QComboBox *comboRange;
    QListWidget *listWidget;
    QDialogButtonBox *buttonBox;

public slots:
    void on_comboRange_currentIndexChanged(int index);
    void on_listWidget_doubleClicked(const QModelIndex &index);
    void on_buttonBox_rejected();
    void on_buttonBox_accepted();
    void updateGlyphs(int first, int last);
    void updateListFont(const QFont &font);
    void createSVG();
    void saveFontChoice(const QFont &font);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
};
