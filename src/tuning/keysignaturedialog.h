#pragma once

#include <QDialog>
#include <QUuid>
#include <QVector>

#include "score/tuningrecord.h"

class QComboBox;
class QDialogButtonBox;
class QEvent;
class QLabel;

// Chooses the tuning, and with it the key signature, of a bar and of the
// bars after it that show the same one.
class KeySignatureDialog : public QDialog
{
    Q_OBJECT

public:
    KeySignatureDialog(const QVector<TuningRecord> &tunings, const QUuid &currentId,
                       QWidget *parent = nullptr);

    // The chosen tuning; null when the score has none.
    QUuid selectedTuningId() const;

    QComboBox *comboBox;
    QLabel *label;
    QDialogButtonBox *buttonBox;

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void retranslateUi();
    void relabelButtons();
};
