#pragma once

#include <QCoreApplication>
#include <QTranslator>

// The program's Turkish translation, installed while this lives; every
// window has seen the change of language once the constructor returns.
struct TurkishInterface
{
    QTranslator translator;
    TurkishInterface()
    {
        if (translator.load(QStringLiteral(":/tr/sorvanel_tr")))
            QCoreApplication::installTranslator(&translator);
        QCoreApplication::processEvents();
    }
    ~TurkishInterface()
    {
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::processEvents();
    }
    bool isLoaded() const { return !translator.isEmpty(); }
};
