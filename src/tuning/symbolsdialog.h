#pragma once

#include <QByteArray>
#include <QDialog>
#include <QGraphicsScene>
#include <QIcon>
#include <QString>
#include <QVector>

#include "score/accidentalsymbol.h"

class QEvent;
class QListWidgetItem;
class SymbolPreviewer;
class Ui_SymbolsDialog;
namespace NObjects {
class NPaper;
}

// The editor of a score's accidental symbols. It edits the list it is
// given in place (the caller's copy) and hands nothing to the score: the
// caller does that when the dialog was accepted.
class SymbolsDialog : public QDialog
{
    Q_OBJECT

public:
    SymbolsDialog(QVector<AccidentalSymbol> *list, NObjects::NPaper *paper, QWidget *parent = nullptr);
    ~SymbolsDialog() override;

    Ui_SymbolsDialog *form;

    static QString accidentalLabel(const QString &name, float value);
    // A picture as an icon fitting `size` square; an empty icon for no
    // valid picture.
    static QIcon pictureIcon(const QByteArray &svg, int size);

    void rebuildList();
    void updatePreviewTransforms();
    void setAccidentalPicture(const QByteArray &svg);
    void resetPictureTransforms();
    // Moves the accidental at `from` to `to` (the drop of the list view).
    void moveAccidental(int from, int to);

    int currentRow() const { return row; }
    SymbolPreviewer *previewer() const { return preview; }

public slots:
    void on_btnAccdAcquireFont_clicked();
    void on_btnAccdImport_clicked();
    void on_btnAccdExport_clicked();
    void receiveTransforms(float scale, float xOffset, float yOffset);
    void on_btnAccdAcquireSVG_clicked();
    void on_btnAccdAdd_clicked();
    void on_btnAccdDuplicate_clicked();
    void on_btnAccdRemove_clicked();
    void on_btnAccdReset_clicked();
    void on_spinAccdScale_valueChanged(double value);
    void on_spinAccdValue_valueChanged(double value);
    void on_editAccdName_textEdited(const QString &text);
    void on_buttonBox_rejected();
    void on_buttonBox_accepted();
    void on_listAccidentals_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

protected:
    void changeEvent(QEvent *event) override;

private:
    AccidentalSymbol &current() { return (*accidentals)[row]; }
    void relabelCurrent();
    void setEditingEnabled(bool enabled);
    // Marks the item of `index` selected without making it current.
    void markItem(int index);
    // The users of the current accidental in the score, or nothing.
    QString usersOf(const AccidentalSymbol &symbol) const;
    static QString workingFolder();
    static void storeWorkingFolder(const QString &chosenFile);

    SymbolPreviewer *preview;
    QGraphicsScene scene;
    NObjects::NPaper *paper;
    QVector<AccidentalSymbol> *accidentals;
    int row = -1;
};
