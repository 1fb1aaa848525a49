// The MIDI key map tab of the tuning editor: one row per key, key 127 at the
// top, with the key's name, its accidental and its treble staff level.
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QPair>
#include <QPixmap>
#include <QTableWidget>
#include <QVector>

#include "score/npaper.h"
#include "score/pitch.h"
#include "tuning/tuningdialog.h"

// Creates the cell widgets that loadKeyMapRows and the two change slots fetch without a null
// check, so it has to run before them. It shows no tuning yet; loadKeyMapRows fills in the current
// one.
void TuningDialog::buildKeyMapRows()
{
    QTableWidget *table = ui->tableKeyMap;
    table->setColumnCount(3);
    table->setRowCount(128);
    table->setHorizontalHeaderLabels({tr("Keyboard"), tr("Accidental"), tr("Note Treble Staff Level")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setCornerButtonEnabled(false);
    table->verticalHeader()->hide();
    for (int column = 0; column < 3; ++column)
        table->setColumnWidth(column, 170);

    // The entries are built once, from the accidentals of the moment the editor opens.
    QVector<QPair<QIcon, QString>> entries;
    // Entry 0 means no accidental, so accidental i of the document is entry i + 1. The load and
    // change methods rely on this offset.
    entries.append({QIcon(), tr("No accidental")});
    for (int i = 0; i < paper->accidentals.size(); ++i) {
        QPixmap picture;
        picture.loadFromData(paper->accidentals.at(i).svg, "SVG");
        // A picture that fails to load still gets its entry, without an icon, which keeps the
        // offset intact.
        if (!picture.isNull())
            picture = picture.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        entries.append({QIcon(picture), accidentalLabel(i)});
    }

    for (int row = 0; row < 128; ++row) {
        const int key = 127 - row;
        auto *name = new QTableWidgetItem(Pitch::midiKeyName(key));
        if (Pitch::isBlackKey(key)) {
            name->setBackground(Qt::gray);
            name->setForeground(Qt::white);
        }
        table->setItem(row, 0, name);
        auto *combo = new QComboBox;
        // The object name carries the key number to the slot, which reads it back from sender().
        combo->setObjectName(QString::number(key));
        for (const auto &entry : qAsConst(entries))
            combo->addItem(entry.first, entry.second);
        // activated fires only when the user chooses, so loadKeyMapRows can set the index without
        // writing back to the tuning.
        connect(combo, QOverload<int>::of(&QComboBox::activated), this,
                &TuningDialog::changeKeyMapAccidental);
        table->setCellWidget(row, 1, combo);
        auto *level = new QLineEdit;
        level->setObjectName(QString::number(key));
        level->setFrame(false);
        connect(level, &QLineEdit::textEdited, this, &TuningDialog::changeKeyMapLevel);
        table->setCellWidget(row, 2, level);
    }
    table->setCurrentCell(68, 0);
}

void TuningDialog::loadKeyMapRows()
{
    const TuningRecord *tuning = current();
    if (!tuning)
        return;
    for (int key = 0; key < 128; ++key) {
        const int row = 127 - key;
        auto *combo = static_cast<QComboBox *>(ui->tableKeyMap->cellWidget(row, 1));
        auto *level = static_cast<QLineEdit *>(ui->tableKeyMap->cellWidget(row, 2));
        const auto entry = tuning->keyMap.constFind(char(key));
        if (entry == tuning->keyMap.constEnd()) {
            combo->setCurrentIndex(-1);
            level->clear();
            continue;
        }
        const int index = paper->accidentalIndex(entry->accidental);
        // A found index of 2 selects entry 3. A null or unknown accidental gives -1, which leaves
        // the combo box blank.
        combo->setCurrentIndex(index >= 0 && !entry->accidental.isNull() ? index + 1 : -1);
        level->setText(QString::number(entry->level));
    }
}

void TuningDialog::changeKeyMapAccidental(int idx)
{
    TuningRecord *tuning = current();
    if (!tuning || !sender())
        return;
    const int key = sender()->objectName().toInt(nullptr, 10);
    auto entry = tuning->keyMap.find(char(key));
    // A key that has no entry yet gets one at level 0, so that there is something to hold the
    // accidental.
    if (entry == tuning->keyMap.end())
        entry = tuning->keyMap.insert(char(key), LevelAccidental(0, QUuid()));
    // The old accidental has to be looked up before the assignment below replaces it.
    const int old = paper->accidentalIndex(entry->accidental);
    const bool oldFlat = old >= 0 && paper->accidentals.at(old).value < 0.0f;
    entry->accidental = idx <= 0 ? QUuid() : paper->accidentals.at(idx - 1).id;
    if (old < 0 || !ui->chkAutoAdjustMidiKeyLevel->isChecked() || idx < 1)
        return;
    const float value = paper->accidentals.at(idx - 1).value;
    if (value == 0.0f)
        return;
    // Only a change into or out of the flats moves the level: from a flat to a sharp, 5 becomes 4;
    // from a sharp or a natural to a flat, 4 becomes 5. Flat to flat and natural to sharp leave it
    // alone.
    if (value > 0.0f && oldFlat)
        entry->level -= 1;
    else if (value < 0.0f && !oldFlat)
        entry->level += 1;
    auto *level = static_cast<QLineEdit *>(ui->tableKeyMap->cellWidget(127 - key, 2));
    // setText does not emit textEdited, so this does not run changeKeyMapLevel.
    level->setText(QString::number(entry->level));
}

void TuningDialog::changeKeyMapLevel(const QString &txt)
{
    TuningRecord *tuning = current();
    if (!tuning || !sender())
        return;
    const int key = sender()->objectName().toInt(nullptr, 10);
    bool ok = false;
    const int level = txt.trimmed().toInt(&ok, 10);
    // Text that is not a whole number, such as a lone minus sign while typing, leaves the stored
    // level as it was.
    if (!ok)
        return;
    auto entry = tuning->keyMap.find(char(key));
    if (entry == tuning->keyMap.end())
        tuning->keyMap.insert(char(key), LevelAccidental(level, QUuid()));
    else
        entry->level = level;
}
