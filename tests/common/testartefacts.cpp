#include "testartefacts.h"

#include <QDir>
#include <QImage>

namespace TestArtefacts {

QString path(const QString &fileName)
{
    QDir dir(QStringLiteral(KUVO_TEST_ARTEFACTS));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(fileName);
}

bool save(const QImage &image, const QString &fileName)
{
    return image.save(path(fileName));
}

} // namespace TestArtefacts
