#pragma once

#include <QCoreApplication>
#include <QTranslator>

#include "app/startup.h"

// The program's Turkish translation and Qt's own beneath it, installed while
// this lives; every window has seen the change of language once the
// constructor returns.
struct TurkishInterface
{
    QTranslator qtTranslator;
    QTranslator translator;
    TurkishInterface()
    {
        if (Startup::loadQtTranslation(qtTranslator))
            QCoreApplication::installTranslator(&qtTranslator);
        if (translator.load(QStringLiteral(":/tr/sorvanel_tr")))
            QCoreApplication::installTranslator(&translator);
        QCoreApplication::processEvents();
    }
    ~TurkishInterface()
    {
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::removeTranslator(&qtTranslator);
        QCoreApplication::processEvents();
    }
    bool isLoaded() const { return !translator.isEmpty() && !qtTranslator.isEmpty(); }
};
