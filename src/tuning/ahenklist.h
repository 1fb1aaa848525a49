#pragma once

#include <QDialog>
#include <QString>

class QEvent;
class QPushButton;
class QTableWidget;

// The 24 ahenk (transposition) levels of Turkish makam music, with their
// former and present names, interval, size in cents, difference from the
// fourth of 498 cents, and ratio. A chosen row is sent by its former name
// and difference, and the dialog closes.
class AhenkList : public QDialog
{
    Q_OBJECT

public:
    explicit AhenkList(QWidget *parent = nullptr);

    QTableWidget *twAhenkList;
    QPushButton *pbOK;
    QPushButton *pbCancel;

signals:
    void sendAhenk(bool absolute, QString ahenkAdi, int fark);

public slots:
    void satirEkle(int defaultAhenk, const wchar_t *ahenkAdi, const wchar_t *ahenkAdiYeni,
                   const wchar_t *aralikAdi, int sentDegeri, int fark, int pay, int payda);
    void on_pbOK_clicked();
    void on_pbCancel_clicked();
    void on_twAhenkList_cellClicked(int row, int column);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    // The next appended row; each new table starts again at 0.
    int nextRow = 0;
};
