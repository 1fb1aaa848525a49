#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QGraphicsSvgItem>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

#include "archive/usuldialog.h"
#include "archive/usuldialogform.h"
#include "archive/usullibrary.h"
#include "common/collisions.h"
#include "common/pdfpages.h"
#include "common/scoregenerator.h"
#include "common/testartefacts.h"
#include "common/windowservices.h"
#include "fileformat/scorecontainer.h"
#include "mainwindow/sorvanelmain.h"
#include "playback/sorvanelsampler.h"
#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/ntimesig.h"

using namespace NObjects;

namespace {

// What the clef, the time signature and an opening repeat keep between
// their inks at the start of a line: three quarters of a space.
constexpr qreal leadingGap = 6;
// Digits closer than a quarter of a space read as one shape.
constexpr qreal digitGap = 2;

// Every meter of the usul library: the beats of each usul over each level
// it may be written in, in order of beats.
QStringList libraryMeters()
{
    UsulLibrary library;
    const UsulLoadResult loaded = library.load(QSqlDatabase());
    QList<QPair<int, int>> meters;
    for (const UsulRecord &usul : loaded.usuls)
        for (const UsulLevel &level : usul.levels)
            if (!meters.contains({usul.beats, level.level}))
                meters.append({usul.beats, level.level});
    std::sort(meters.begin(), meters.end());
    QStringList texts;
    for (const auto &meter : meters)
        texts << QStringLiteral("%1/%2").arg(meter.first).arg(meter.second);
    return texts;
}

// Neighbouring digits that the PDF does not keep a quarter of a space
// apart: in the band of that width between them, it draws nothing but
// what it draws just after the time signature, the staff lines.
QStringList digitsTouchingInPdf(NPaper *paper, const QList<QImage> &pages)
{
    auto dark = [](const QImage &page, int x, int y) {
        return page.rect().contains(x, y) && qGray(page.pixel(x, y)) < 160;
    };
    QStringList found;
    for (const NTimeSig *signature : Collisions::shownTimeSignatures(paper)) {
        qreal end = -qInf();
        for (const QGraphicsItem *glyph : signature->glyphItems())
            end = qMax(end, Collisions::inkBox(glyph).right());
        for (const QList<const QGraphicsItem *> &row : Collisions::timeSignatureRows(signature))
            for (int i = 1; i < row.size(); ++i) {
                const QRectF a = Collisions::inkBox(row.at(i - 1));
                const QRectF b = Collisions::inkBox(row.at(i));
                const int page = int(a.center().y() / paper->pageHeight);
                const QImage image = pages.value(page);
                const qreal perUnit = image.width() / paper->pageWidth;
                const qreal top = page * paper->pageHeight;
                const qreal middle = (a.right() + b.left()) / 2;
                const int reference = qRound((end + 1.5) * perUnit);
                bool touching = image.isNull();
                for (int y = qRound((qMax(a.top(), b.top()) - top) * perUnit);
                     y <= qRound((qMin(a.bottom(), b.bottom()) - top) * perUnit) && !touching; ++y) {
                    if (dark(image, reference, y - 1) || dark(image, reference, y) ||
                        dark(image, reference, y + 1))
                        continue; // a staff line
                    for (int x = qRound((middle - digitGap / 2) * perUnit);
                         x <= qRound((middle + digitGap / 2) * perUnit); ++x)
                        touching |= dark(image, x, y);
                }
                if (touching)
                    found << QStringLiteral("digits touching in the PDF: %1/%2, page %3")
                                 .arg(signature->beatNumber(), signature->beatValue())
                                 .arg(page + 1);
            }
    }
    return found;
}

// The start of a line's first bar: its clef, time signature and opening
// bar line, as a picture.
QImage lineStart(NPaper *paper)
{
    const NBar *bar = paper->lines.first()->lineSlots.first()->bars.first();
    const QRectF box = bar->sceneBoundingRect();
    return TestArtefacts::render(paper->scene(),
                                 QRectF(box.left() - 4, box.top() - 8, 110, box.height() + 16), 4);
}

} // namespace

// Every meter of the usul library, engraved: no two digits of a time
// signature touch in the score, in its PDF as poppler draws it, or in the
// usul dialog's preview; at the start of a line the clef, the time
// signature and an opening repeat stand apart in the score and in the
// preview alike. The pictures are kept for a person to look at.
class TestTimeSignatureDigits : public QObject
{
    Q_OBJECT

private slots:
    void inTheScoreAndItsPdf()
    {
        const QStringList meters = libraryMeters();
        QVERIFY2(meters.size() > 40 && meters.contains(QStringLiteral("10/8")) &&
                     meters.contains(QStringLiteral("124/4")),
                 qPrintable(meters.join(QLatin1Char(' '))));
        WindowServices services;
        // A bar of each meter, and of the meters the public makam corpus
        // writes beside the library's, the first behind an opening repeat,
        // opened as the user opens a score.
        const QStringList corpus{QStringLiteral("6/2"),  QStringLiteral("8/16"), QStringLiteral("12/1"),
                                 QStringLiteral("12/2"), QStringLiteral("14/2"), QStringLiteral("18/8"),
                                 QStringLiteral("28/8")};
        QScopedPointer<NPaper> generated(ScoreGenerator::usulBars(meters + corpus));
        generated->lines.first()->lineSlots.first()->openingBarLine = BarLineRepeat;
        const QString path = services.folder.filePath(QStringLiteral("meters.kuvo"));
        {
            const QByteArray bytes = ScoreContainer::pack(generated->toXml(nullptr));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        QScopedPointer<SorvanelMain> window(new SorvanelMain(nullptr, path, QString(), QString(), QString()));
        NPaper *paper = window->document;
        QVERIFY(paper);
        QCoreApplication::processEvents();
        QVERIFY(TestArtefacts::save(lineStart(paper), QStringLiteral("meters-line-start.png")));
        window->exportPng(services.folder.filePath(QStringLiteral("meters.png")), true);
        for (int page = 1; QFile::exists(services.folder.filePath(QStringLiteral("meters_%1.png").arg(page)));
             ++page) {
            const QString kept = TestArtefacts::path(QStringLiteral("meters-page-%1.png").arg(page));
            QFile::remove(kept);
            QVERIFY(QFile::copy(services.folder.filePath(QStringLiteral("meters_%1.png").arg(page)), kept));
        }

        const QString pdf = services.folder.filePath(QStringLiteral("meters.pdf"));
        window->exportPdf(pdf, false);
        const QList<QImage> pages = pdfPages(pdf, 300);
        QCOMPARE(pages.size(), paper->pageCount);
        for (int page = 0; page < pages.size(); ++page)
            QVERIFY(TestArtefacts::save(pages.at(page), QStringLiteral("meters-pdf-%1.png").arg(page + 1)));

        const QStringList findings = Collisions::timeDigitsTouching(paper) +
                                     Collisions::leadingItemsTooClose(paper, leadingGap) +
                                     digitsTouchingInPdf(paper, pages);
        QVERIFY2(findings.isEmpty(), qPrintable(Collisions::summary(findings)));
    }

    // Each meter at a level of an usul, in both bar structures: one bar for
    // the cycle, which shows the usul's meter, and one bar per component.
    void inTheUsulPreview()
    {
        NSampler::SorvanelSampler sampler(true);
        GlobalServices::sharedSampler = &sampler;
        QTemporaryDir folder;
        QStringList cycles, findings;
        {
            UsulDialog dialog(nullptr, folder.path(), QSqlDatabase());
            dialog.setAttribute(Qt::WA_DeleteOnClose, false);
            dialog.show();
            QTRY_VERIFY(dialog.previewDocument());
            QTableView *list = dialog.form->tableView_u;
            for (const bool wholeCycle : {true, false}) {
                if (dialog.form->pbBar->isChecked() != wholeCycle)
                    QTest::mouseClick(dialog.form->pbBar, Qt::LeftButton);
                QStringList shown;
                for (int row = 0; row < list->model()->rowCount(); ++row) {
                    list->setCurrentIndex(list->model()->index(row, 2));
                    const UsulRecord usul = dialog.currentUsul();
                    for (int level = 0; level < usul.levels.size(); ++level) {
                        const QString meter =
                            QStringLiteral("%1/%2").arg(usul.beats).arg(usul.levels.at(level).level);
                        if (shown.contains(meter))
                            continue;
                        shown << meter;
                        QTest::mouseClick(dialog.form->levelButtons.at(level), Qt::LeftButton);
                        dialog.regeneratePreview();
                        NPaper *preview = dialog.previewDocument();
                        QVERIFY(preview);
                        const QString name = QString(meter).replace(QLatin1Char('/'), QLatin1Char('-')) +
                                             (wholeCycle ? QString() : QStringLiteral("-components"));
                        for (const QString &finding :
                             Collisions::timeDigitsTouching(preview) +
                                 Collisions::leadingItemsTooClose(preview, leadingGap))
                            findings << name + QStringLiteral(": ") + finding;
                        QVERIFY(TestArtefacts::save(lineStart(preview),
                                                    QStringLiteral("usul-preview-%1.png").arg(name)));
                    }
                }
                if (wholeCycle)
                    cycles = shown;
            }
        }
        GlobalServices::sharedSampler = nullptr;
        QStringList all = libraryMeters();
        std::sort(cycles.begin(), cycles.end());
        std::sort(all.begin(), all.end());
        QCOMPARE(cycles, all);
        QVERIFY2(findings.isEmpty(), qPrintable(Collisions::summary(findings)));
    }
};

KUVO_TEST_MAIN(TestTimeSignatureDigits)
#include "tst_timesignaturedigits.moc"
