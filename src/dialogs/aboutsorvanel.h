#pragma once

#include <QDialog>
#include <QScopedPointer>

class QLabel;

// The about box: product pictures, the version line, the maker's notice and
// a scrolling column of credits with the notices of what the program ships.
// One instance lives for the whole run; closing it only hides it.
class AboutSorvanel : public QDialog
{
    Q_OBJECT

public:
    explicit AboutSorvanel(QWidget *parent = nullptr);
    ~AboutSorvanel() override;

    void updateVersionText();

    // The maker's line under the version, shown by the splash screen too.
    static QString makerNotice();
    // The notices of the third parties; %1 is the Qt version.
    static QString thirdPartyNotices();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Form;
    void retranslate();
    QScopedPointer<Form> form;
};
