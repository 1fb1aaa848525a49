#include <QApplication>
#include <QMainWindow>

#include "app/fontsubstitutions.h"
#include "score/sharedconstants.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(SharedConstants::productName);
    QApplication::setOrganizationName(QStringLiteral("Quarnex"));
    QApplication::setApplicationVersion(SharedConstants::version);
    FontSubstitutions::install();

    // The score window arrives with the application shell; until then the
    // program opens an empty main window.
    QMainWindow window;
    window.setWindowTitle(SharedConstants::productName);
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
