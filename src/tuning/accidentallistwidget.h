#pragma once

#include <QListWidget>

class QDropEvent;
class SymbolsDialog;

// The accidental list of the symbols editor. A drop moves the dragged
// accidental in the editor's list and has the editor rebuild the view;
// the view never moves its items by itself.
class AccidentalListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit AccidentalListWidget(QWidget *parent = nullptr);
    void setSymbolsDialog(SymbolsDialog *dialog) { symbolsDialog = dialog; }

protected:
    void dropEvent(QDropEvent *event) override;

private:
    SymbolsDialog *symbolsDialog = nullptr;
};
