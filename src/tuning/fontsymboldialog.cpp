/*
 * Lets the user choose a font, a block of 128 characters and one glyph, and leaves that glyph as
 * SVG in picture. The range box refills the list through updateGlyphs, while the font box changes
 * the list's font and stores the family. createSVG reads the choice back from the list: the
 * character from the data of the selected item, the family from the list's own font.
 */
#include "tuning/fontsymboldialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

#include "kit/settingskeys.h"
#include "services/globalservices.h"
#include "tuning/glyphpicture.h"

namespace {
constexpr int rangeSize = 128;
// The last block runs from 0xFF80 to 0xFFFF, so the 512 blocks cover exactly the values that a
// 16-bit QChar can hold.
constexpr int lastRangeStart = 0xFF80;
} // namespace

FontSymbolDialog::FontSymbolDialog(QWidget *parent) : QDialog(parent)
{
    setupUi();
    // Replaces only the bits of the window type and keeps the other flags as they were.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    buttonBox->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));

    if (QSettings *store = GlobalServices::preferencesStore) {
        store->beginGroup(SettingsKeys::groupSorvanel);
        // The stored font is restored before the font signals are connected, so this does not
        // write it back to the store; the list gets its font from the direct call at the end of
        // the constructor.
        if (store->allKeys().contains(SettingsKeys::keyImportFont)) {
            QFont font;
            font.setFamily(store->value(SettingsKeys::keyImportFont).toString());
            fontComboBox->setCurrentFont(font);
        }
        store->endGroup();
    }

    {
        // The first item added would change the index from -1 to 0 and trigger the slot that
        // setupUi has already connected; the list is filled once by the explicit call below
        // instead.
        const QSignalBlocker blocker(comboRange);
        // The second entry, for example, starts at 128 and reads "2: U+80...U+FF".
        for (int start = 0, number = 1; start <= lastRangeStart; start += rangeSize, ++number)
            comboRange->addItem(QStringLiteral("%1: U+%2...U+%3")
                                    .arg(number)
                                    .arg(QString::number(start, 16).toUpper(),
                                         QString::number(start + rangeSize - 1, 16).toUpper()));
    }
    connect(fontComboBox, &QFontComboBox::currentFontChanged, this, &FontSymbolDialog::updateListFont);
    connect(fontComboBox, &QFontComboBox::currentFontChanged, this, &FontSymbolDialog::saveFontChoice);
    updateGlyphs(0, rangeSize - 1);
    updateListFont(fontComboBox->currentFont());
}

void FontSymbolDialog::setupUi()
{
    setObjectName(QStringLiteral("FontSymbolDialog"));
    resize(868, 518);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(15, 15, 15, 15);
    grid->setHorizontalSpacing(9);
    grid->setVerticalSpacing(20);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(label, 0, 0);
    fontComboBox = new QFontComboBox(this);
    fontComboBox->setObjectName(QStringLiteral("fontComboBox"));
    grid->addWidget(fontComboBox, 0, 1);
    label_2 = new QLabel(this);
    label_2->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(label_2, 0, 2);
    comboRange = new QComboBox(this);
    comboRange->setObjectName(QStringLiteral("comboRange"));
    grid->addWidget(comboRange, 0, 3);

    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setViewMode(QListView::IconMode);
    listWidget->setGridSize(QSize(48, 48));
    listWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // In icon mode the glyphs could otherwise be dragged about.
    listWidget->setMovement(QListView::Static);
    listWidget->setResizeMode(QListView::Adjust);
    grid->addWidget(listWidget, 1, 0, 1, 4);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttonBox, 2, 0, 1, 4);

    retranslateUi();
    // Connects the on_... slots by object name, so the names given above must match the slot names
    // exactly.
    QMetaObject::connectSlotsByName(this);
}

void FontSymbolDialog::retranslateUi()
{
    setWindowTitle(tr("Acquire From Font"));
    label->setText(tr("Font:"));
    label_2->setText(tr("Character Range:"));
}

void FontSymbolDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void FontSymbolDialog::on_comboRange_currentIndexChanged(int index)
{
    // Index 2 shows the characters 256 to 383.
    updateGlyphs(rangeSize * index, rangeSize * index + rangeSize - 1);
}

void FontSymbolDialog::on_listWidget_doubleClicked(const QModelIndex &)
{
    // The picture has to be ready before accept(), which ends the dialog and tells its opener so.
    createSVG();
    accept();
}

void FontSymbolDialog::on_buttonBox_rejected()
{
    reject();
}

void FontSymbolDialog::on_buttonBox_accepted()
{
    createSVG();
    accept();
}

void FontSymbolDialog::updateGlyphs(int first, int last)
{
    listWidget->clear();
    for (int c = first; c <= last; ++c) {
        // Passing the list as parent appends the item and gives the list ownership, so clear()
        // deletes it at the next change of range.
        auto *item = new QListWidgetItem(QString(QChar(ushort(c))), listWidget);
        // The code is kept apart from the text, and createSVG takes the character from here.
        item->setData(Qt::UserRole, c);
    }
}

void FontSymbolDialog::updateListFont(const QFont &font)
{
    QFont sized = font;
    // The size is fixed by GlyphPicture, whatever size the given font has; only its other
    // properties are taken over.
    sized.setPixelSize(GlyphPicture::pixelSize);
    listWidget->setFont(sized);
}

void FontSymbolDialog::createSVG()
{
    const QList<QListWidgetItem *> selected = listWidget->selectedItems();
    // Without a selection picture keeps its earlier value, although the calling slot still accepts
    // the dialog.
    if (selected.isEmpty())
        return;
    const QChar character(ushort(selected.first()->data(Qt::UserRole).toUInt() & 0xFFFF));
    picture = GlyphPicture::svg(listWidget->font().family(), character);
}

// Runs at each change of font rather than on OK, so even a cancelled dialog passes its last font
// on to the next one.
void FontSymbolDialog::saveFontChoice(const QFont &font)
{
    if (QSettings *store = GlobalServices::preferencesStore) {
        store->beginGroup(SettingsKeys::groupSorvanel);
        store->setValue(SettingsKeys::keyImportFont, font.family());
        store->endGroup();
    }
}
