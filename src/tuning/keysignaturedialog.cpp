/*
 * Offers the tunings in a combo box sorted by name, each entry carrying its id as a string, and
 * preselects the current one. The choice is read back from the entry's data, so the name shown
 * plays no part in it. A language change is handled in two steps: the title and hint are renewed
 * first, the buttons once the base class is done.
 */
#include "tuning/keysignaturedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

KeySignatureDialog::KeySignatureDialog(const QVector<TuningRecord> &tunings, const QUuid &currentId,
                                       QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KeySignatureDialog"));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setEditable(false);
    layout->addWidget(comboBox);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslateUi();
    setFixedSize(357, 137);
    setWindowFlags(Qt::Sheet);
    relabelButtons();

    // By name in plain code-unit order; of two tunings with one name the later one.
    QMap<QString, QUuid> byName;
    for (const TuningRecord &tuning : tunings)
        byName.insert(tuning.name, tuning.id);
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        comboBox->addItem(it.key(), it.value().toString());
    // An id that is not listed, for instance because a later tuning of the same name replaced it
    // in the map, falls back to the first entry.
    const int index = comboBox->findData(currentId.toString());
    comboBox->setCurrentIndex(index >= 0 ? index : 0);
}

QUuid KeySignatureDialog::selectedTuningId() const
{
    // An empty box is answered with a null id before any entry data is parsed.
    return comboBox->count() == 0 ? QUuid() : QUuid(comboBox->currentData().toString());
}

void KeySignatureDialog::retranslateUi()
{
    setWindowTitle(tr("Key Signature"));
    label->setText(tr("To define tunings and key signatures, open the Score menu and select Tuning."));
}

void KeySignatureDialog::relabelButtons()
{
    buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Change"));
    buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
}

void KeySignatureDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

bool KeySignatureDialog::event(QEvent *event)
{
    // The base class passes a language change on to the child widgets, where the button box puts
    // its standard texts back. The custom labels therefore have to be set after this call; set in
    // changeEvent, they would be overwritten.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LanguageChange)
        relabelButtons();
    return handled;
}
