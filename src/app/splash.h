#pragma once

#include <QDialog>

class QLabel;

// The start-up picture with the version line, shown while the program
// creates its services.
class Splash : public QDialog
{
    Q_OBJECT

public:
    explicit Splash(QWidget *parent = nullptr);

    QLabel *lblVersion = nullptr;
    QLabel *noticeLabel = nullptr;

protected:
    // The splash lives for a moment of start-up: no change reaches it.
    void changeEvent(QEvent *) override {}
};
