/*
 * Ties the widgets of the form to one selected record in a list of tunings. Selecting a row sets
 * currentIndex, and the edit slots then change the record that current() returns. Slots named on_,
 * object name and signal name are joined by connectSlotsByName, the rest by explicit connects in
 * the constructor, so renaming a widget in the form cuts off its slot without a compile error.
 */
#pragma once

#include <QDialog>
#include <QGraphicsScene>
#include <QList>
#include <QMenu>
#include <QUuid>
#include <QVector>

#include "score/tuningrecord.h"
#include "tuning/tuningdialogform.h"

class QEvent;
class QLineEdit;
class QListWidgetItem;
class NKeySigPreview;
class NPitchPreview;

namespace NObjects {
class NPaper;
}

// The editor of a score's tunings. It edits the caller's copy of the tuning
// list in place; the caller applies the copy when the dialog is accepted.
class TuningDialog : public QDialog
{
    Q_OBJECT

public:
    TuningDialog(QVector<TuningRecord> *tunings, const QList<QUuid> &usedTuningIds, NObjects::NPaper *paper,
                 QWidget *parent = nullptr);
    ~TuningDialog() override;

    Ui_TuningDialog *ui;
    // Borrowed from the caller and changed at once by each edit, before the dialog is accepted.
    QVector<TuningRecord> *tunings;
    // Tunings with these ids are shown in red and cannot be removed.
    QList<QUuid> usedTuningIds;
    NObjects::NPaper *paper;
    QMenu duplicateMenu;
    // Index into the tunings vector, not a row of the sorted list; -1 while nothing is selected.
    int currentIndex = -1;
    // The staff level that the pitch fields write to. It means something only while the pitch
    // editor is enabled, that is, after a click in the pitch preview.
    int selectedLevel = -1;
    // Both previews are handed to the scenes below, and the destructor takes them back and deletes
    // them.
    NKeySigPreview *keySigPreview;
    NPitchPreview *pitchPreview;
    QGraphicsScene pitchScene;
    QGraphicsScene keySigScene;

    // Reads a tuning, score or Scala file and adds its tunings to the list.
    void importTuningFile(const QString &path);

public slots:
    void on_accdList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_editTransposeAllCent_textEdited(const QString &text);
    void on_btnTransposeAllCent_clicked();
    void on_btnFraction_clicked();
    void on_btnImport_clicked();
    void on_btnCent_clicked();
    void on_editCent_textEdited(const QString &text);
    void on_editFraction_textEdited(const QString &text);
    void on_editFrequency_textEdited(const QString &text);
    void on_spinOctave_valueChanged(double value);
    void on_spinMinLevel_valueChanged(int value);
    void on_spinMaxLevel_valueChanged(int value);
    void on_btnExport_clicked();
    void on_btnDuplicate_clicked();
    void on_btnRemove_clicked();
    void on_btnAdd_clicked();
    void on_editComments_textChanged();
    void on_editAuthor_textEdited(const QString &text);
    void on_editName_textEdited(const QString &text);
    void on_tuningList_itemSelectionChanged();
    void changePitchCount(int value);
    void changeStartLevel(int value);
    void changeKeySig();
    void selectPitchLevel(int level);
    void changeFrequency(float value);
    void changeKeyMapAccidental(int idx);
    void changeKeyMapLevel(const QString &txt);
    void duplicateTuningRelative();
    void showAhenkList();
    void chooseAhenk(bool absolute, const QString &ahenkAdi, int fark);
    void on_editTransposeAllHoldrian_textEdited(const QString &text);
    void on_btnTransposeAllHoldrian_clicked();

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    TuningRecord *current();
    // A box with the text alone.
    void refuse(const QString &text);
    void relabelButtons();
    void refreshTuningList();
    void selectTuning(const QUuid &id);
    void loadSelectedTuning();
    void refreshPitchPreview();
    void updateCalculateButtons();
    void transposeAll(QLineEdit *field, float divisions);
    // Appends a shifted copy of the selected tuning, named after the label.
    void duplicateTuning(const QString &label, int cents);
    void buildDuplicateMenu();
    void buildAccidentalStrip();
    void buildKeyMapRows();
    void loadKeyMapRows();
    void importScala(const QString &path);
    // The text of an accidental in the strip, the key map and their tooltips.
    QString accidentalLabel(int index) const;
};
