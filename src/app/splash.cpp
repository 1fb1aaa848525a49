/*
 * Builds a frameless 600 by 322 dialog with a picture from the resources and two small labels near
 * its lower edge.
 */
#include "app/splash.h"

#include <QLabel>

#include "dialogs/aboutsorvanel.h"
#include "score/sharedconstants.h"

Splash::Splash(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Splash"));
    resize(600, 322);
    setWindowTitle(tr("Kuvo"));
    // The selector matches the object name set above and keeps the picture off the child labels.
    setStyleSheet(QStringLiteral("QDialog#Splash { background-image: url(:/pix/img/splash33.png); "
                                 "background-color: black; background-repeat: no-repeat; }"));
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSize(10);
    const QString labelStyle = QStringLiteral("color: #333;");
    lblVersion = new QLabel(tr("Version"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(5, 285, 246, 16);
    noticeLabel = new QLabel(this);
    noticeLabel->setGeometry(5, 300, 431, 16);
    for (QLabel *label : {lblVersion, noticeLabel}) {
        label->setFont(labelFont);
        label->setStyleSheet(labelStyle);
    }

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Translated once, here: changeEvent() ignores language changes, so the translator must be
    // installed before construction.
    lblVersion->setText(tr("Version: %1").arg(SharedConstants::version));
    noticeLabel->setText(AboutSorvanel::makerNotice());
}
