/*
 * Drives the usul dialog through its own widgets and checks the list and search, the levels, the
 * preview, playback, the hand-over file, the header widths and both languages. The tests share one
 * sampler, installed globally before the first dialog is built and removed after the last test,
 * and one temporary folder. Reported messages go to a recorder that is emptied before each test.
 * Results that arrive later, such as the preview and the filtered list, are polled with QTRY
 * macros, which keep the event loop running while they wait.
 */
#include "common/testmain.h"

#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>

#include "archive/myheaderview.h"
#include "archive/usuldialog.h"
#include "archive/usuldialogform.h"
#include "common/testartefacts.h"
#include "common/turkishinterface.h"
#include "fileformat/scorecontainer.h"
#include "playback/sorvanelsampler.h"
#include "score/npaper.h"
#include "services/globalservices.h"

namespace {

// The usul list's rows as "number name".
QStringList listedUsuls(const UsulDialog &dialog)
{
    // Collects the text of column 2 in view order. It reads the model the view shows, so an active
    // search narrows the result.
    QStringList rows;
    const QAbstractItemModel *model = dialog.form->tableView_u->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->index(row, 2).data().toString());
    return rows;
}

// Sets the view's current index, so the dialog reacts through its own selection handling. An
// unknown name leaves the selection as it was; if a name occurred twice, the later row would end
// up current.
void selectUsul(UsulDialog &dialog, const QString &name)
{
    QTableView *view = dialog.form->tableView_u;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 2).data().toString() == name)
            view->setCurrentIndex(view->model()->index(row, 2));
}

// The dark pixels of a header section's title: its separator lines and the
// sort arrow are lighter.
int titleInk(const QImage &header, const QRect &section)
{
    int ink = 0;
    // QRect::bottom() is top + height - 1, so for a section 24 pixels high at top 0 the rows run
    // from 0 to 20 and the last three are left out. The last column is left out in the same way.
    for (int y = section.top(); y < section.bottom() - 2; ++y)
        for (int x = section.left(); x < section.right(); ++x)
            ink += qGray(header.pixel(x, y)) < 90;
    return ink;
}

// The document is tested first, so this is simply false until a preview exists. Titles are passed
// with their time signature, as in "Aksak (9/4)", so a match proves the level as well as the name.
bool previewShows(UsulDialog &dialog, const QString &title)
{
    return dialog.previewDocument() && dialog.generatedText().contains(title);
}

} // namespace

// The test object owns the sampler through a plain pointer, and each test builds its own dialogs.
// Dialogs on the stack have WA_DeleteOnClose switched off, because closing would otherwise delete
// an object that was not made with new.
class TestUsulDialog : public QObject
{
    Q_OBJECT

    NSampler::SorvanelSampler *sampler = nullptr;
    QTemporaryDir folder;

private slots:
    void initTestCase()
    {
        sampler = new NSampler::SorvanelSampler(true);
        GlobalServices::sharedSampler = sampler;
    }
    void cleanupTestCase()
    {
        // The global pointer is cleared before the delete, so it never refers to a destroyed
        // sampler.
        GlobalServices::sharedSampler = nullptr;
        delete sampler;
    }
    // Qt Test runs this before every test function and every data row, so messages from one run
    // are not counted in the next.
    void init() { RecordingReporter::instance()->clear(); }

    void choosesLevelsAndSearches()
    {
        auto *dialog = new UsulDialog(nullptr, folder.path(), QSqlDatabase());
        // The dialog deletes itself once closed, so it lives on the heap and this pointer turns
        // null when that happens.
        QPointer<UsulDialog> guard(dialog);
        QVERIFY(!dialog->hasFailed());
        dialog->show();
        QCOMPARE(listedUsuls(*dialog).size(), 54);
        QCOMPARE(dialog->currentUsul().name, QStringLiteral("Nîm Sofyan"));
        QTRY_VERIFY(previewShows(*dialog, QStringLiteral("Nîm Sofyan (2/4)")));

        selectUsul(*dialog, QStringLiteral("Aksak"));
        QCOMPARE(dialog->currentUsul().name, QStringLiteral("Aksak"));
        QCOMPARE(dialog->form->hsliderTempo->value(), dialog->currentUsul().averageTempo);
        // Aksak has a level at button 0 and at button 1 but none at button 2, which is hidden.
        // Button 1 starts checked and stands for the base level, 9/8.
        QVERIFY(dialog->form->levelButtons.at(0)->isVisible());
        QVERIFY(!dialog->form->levelButtons.at(2)->isVisible());
        QVERIFY(dialog->form->levelButtons.at(1)->isChecked());
        QCOMPARE(dialog->form->levelButtons.at(0)->toolTip(), QStringLiteral("Ağır Aksak"));
        QCOMPARE(dialog->form->levelButtons.at(1)->toolTip(), QStringLiteral("."));
        QTRY_VERIFY(previewShows(*dialog, QStringLiteral("Aksak (9/8)")));
        // Going from button 1 to button 0 changes the level value from 8 to 4: the title goes from
        // 9/8 to 9/4 and the subtitle takes the name from the button's tooltip.
        QTest::mouseClick(dialog->form->levelButtons.at(0), Qt::LeftButton);
        QCOMPARE(dialog->levelValue(), 4);
        QTRY_VERIFY(previewShows(*dialog, QStringLiteral("Aksak (9/4)")));
        QVERIFY(dialog->generatedText().contains(QStringLiteral(">Ağır Aksak</subtitle>")));
        // The bar structure keeps the chosen level; the other options return to the base level.
        QTest::mouseClick(dialog->form->pbBar, Qt::LeftButton);
        QCOMPARE(dialog->levelValue(), 4);
        QTest::mouseClick(dialog->form->pbVelveleli, Qt::LeftButton);
        QCOMPARE(dialog->levelValue(), 8);
        QTRY_VERIFY(previewShows(*dialog, QStringLiteral("Aksak (9/8)")));
        QVERIFY(TestArtefacts::save(dialog->grab().toImage(), QStringLiteral("usul-dialog-en.png")));

        // "Semâî" does not contain "darb" and still has to be found, so the search covers more
        // than the name column.
        dialog->form->lineEdit->setText(QStringLiteral("darb"));
        QTRY_VERIFY(listedUsuls(*dialog).size() < 54);
        QVERIFY(listedUsuls(*dialog).contains(QStringLiteral("Semâî")));
        QVERIFY(!listedUsuls(*dialog).contains(QStringLiteral("Aksak")));
        dialog->form->lineEdit->setText(QStringLiteral("zzzz"));
        QTRY_COMPARE(listedUsuls(*dialog).size(), 0);
        // A search of punctuation alone counts as no search. The list is empty just before this,
        // so reaching 54 rows proves that it was filled again.
        dialog->form->lineEdit->setText(QStringLiteral("?!"));
        QTRY_COMPARE(listedUsuls(*dialog).size(), 54);
        QCOMPARE(RecordingReporter::instance()->texts(), QStringList());

        // Closed, the dialog goes.
        dialog->reject();
        // The deletion needs the event loop, which this wait keeps running.
        QTRY_VERIFY(guard.isNull());
    }

    // Play, pause, resume, stop and repeat; another owner takes over and an
    // option change leaves its playback alone.
    void playsOnTheSharedSynthesizer()
    {
        UsulDialog dialog(nullptr, folder.path(), QSqlDatabase());
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        QTRY_VERIFY(dialog.previewDocument());
        QTest::mouseClick(dialog.form->pbPlayPause, Qt::LeftButton);
        QCOMPARE(sampler->currentOwner(), &dialog);
        QVERIFY(dialog.ownsSampler());
        QVERIFY(sampler->isPlaying());
        QVERIFY(dialog.form->pbPlayPause->isChecked());
        QVERIFY(sampler->tracks().size() >= 1);
        // The preview's strokes are events of its one staff (twice, unrepeated).
        int events = 0;
        for (const SamplerTrack &track : sampler->tracks())
            events += track.events.size();
        QVERIFY(events > 0);

        // A position other than zero tells pause from stop: pausing and resuming must both keep
        // 300, while stopping must return to 0.
        sampler->setPosition(300);
        QTest::mouseClick(dialog.form->pbPlayPause, Qt::LeftButton);
        QVERIFY(!sampler->isPlaying());
        QCOMPARE(sampler->position(), quint32(300));
        QTest::mouseClick(dialog.form->pbPlayPause, Qt::LeftButton);
        QVERIFY(sampler->isPlaying());
        QCOMPARE(sampler->position(), quint32(300));
        QTest::mouseClick(dialog.form->pbStop, Qt::LeftButton);
        QVERIFY(!sampler->isPlaying());
        QCOMPARE(sampler->position(), quint32(0));

        // Repeat: the end of the performance starts it again.
        dialog.form->pbTekrar->setChecked(true);
        QTest::mouseClick(dialog.form->pbPlayPause, Qt::LeftButton);
        QVERIFY(sampler->isPlaying());
        // At its end the synthesizer has stopped and rewound.
        sampler->stop(false);
        // The end of the performance is simulated by stopping the sampler and delivering the
        // status by hand, so the test need not wait for the music to finish. The same pair of
        // calls is used below with repeat off, where playback must stay stopped.
        dialog.receiveSamplerStatus(NSampler::Finished);
        QVERIFY(sampler->isPlaying());
        dialog.form->pbTekrar->setChecked(false);
        sampler->stop(false);
        dialog.receiveSamplerStatus(NSampler::Finished);
        QVERIFY(!sampler->isPlaying());

        // A score window takes the synthesizer and plays.
        QObject window;
        sampler->setOwner(&window);
        QVERIFY(!dialog.ownsSampler());
        QVERIFY(!dialog.form->pbPlayPause->isChecked());
        sampler->play();
        QTest::mouseClick(dialog.form->pbSus, Qt::LeftButton);
        // Something that must not happen cannot be polled, since the check would pass at once. The
        // fixed wait gives a delayed reaction to the option change time to show itself.
        QTest::qWait(400);
        QVERIFY(sampler->isPlaying());
        // While another object owns the sampler, neither the dialog's stop button nor closing the
        // dialog may silence it.
        QTest::mouseClick(dialog.form->pbStop, Qt::LeftButton);
        QVERIFY(sampler->isPlaying());
        dialog.reject();
        QVERIFY(sampler->isPlaying());
        // Play in the dialog takes it back from the start.
        dialog.show();
        QTest::mouseClick(dialog.form->pbPlayPause, Qt::LeftButton);
        QCOMPARE(sampler->currentOwner(), &dialog);
        QVERIFY(sampler->isPlaying());
        sampler->stop(false);
        // The sampler outlives this test, so it is left without an owner before the local dialog
        // and window are destroyed.
        sampler->setOwner(nullptr);
    }

    void handsTheScoreOver()
    {
        // The test does not create this subfolder, so the hand-over also has to work when its
        // folder does not exist yet.
        auto *dialog = new UsulDialog(nullptr, folder.filePath(QStringLiteral("Kuvo")), QSqlDatabase());
        QPointer<UsulDialog> guard(dialog);
        dialog->show();
        QSignalSpy sent(dialog, &UsulDialog::sendUsul);
        selectUsul(*dialog, QStringLiteral("Semâî"));
        QTest::mouseClick(dialog->form->pbTransfer, Qt::LeftButton);
        QCOMPARE(sent.count(), 1);
        // The path is read before the wait further down, which runs the event loop until the
        // dialog is gone.
        const QString path = dialog->handOverPath();
        QVERIFY(path.endsWith(QStringLiteral(".kuvotemp")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds UTF-8 text packed in qCompress format. Data that cannot be unpacked gives
        // an empty array, so the text checks below would fail.
        const QString text = QString::fromUtf8(qUncompress(file.readAll()));
        QVERIFY(text.contains(QStringLiteral("Semâî (3/4)")));
        QCOMPARE(text.count(QStringLiteral("clef-type=\"treble\"")), 1);
        QTRY_VERIFY(guard.isNull());

        // Two dialogs write two files.
        UsulDialog first(nullptr, folder.path(), QSqlDatabase());
        UsulDialog second(nullptr, folder.path(), QSqlDatabase());
        // Both dialogs are alive at once with the same folder, so the folder alone cannot keep
        // their paths apart.
        QVERIFY(first.handOverPath() != second.handOverPath());
        first.setAttribute(Qt::WA_DeleteOnClose, false);
        second.setAttribute(Qt::WA_DeleteOnClose, false);

        // A folder that cannot be written says so and keeps the dialog open.
        QFile blocker(folder.filePath(QStringLiteral("blocked")));
        // Opening for writing creates an ordinary file. Used as a folder it can hold nothing, so
        // the write fails whatever the user's permissions are.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        UsulDialog blocked(nullptr, folder.filePath(QStringLiteral("blocked")), QSqlDatabase());
        blocked.setAttribute(Qt::WA_DeleteOnClose, false);
        QSignalSpy notSent(&blocked, &UsulDialog::sendUsul);
        // The recorder was last emptied before the whole test, so it is cleared again here to make
        // the count of one belong to the blocked transfer.
        RecordingReporter::instance()->clear();
        QTest::mouseClick(blocked.form->pbTransfer, Qt::LeftButton);
        QCOMPARE(notSent.count(), 0);
        QCOMPARE(RecordingReporter::instance()->messages.size(), 1);
        QVERIFY(RecordingReporter::instance()->messages.first().text.contains(
            QStringLiteral("could not be written")));
    }

    // Every title of both lists reads whole at the widths the dialog gives
    // them, also after a search: it shows as much ink as the same title in
    // a wide section.
    void headerTitlesReadWhole_data()
    {
        QTest::addColumn<bool>("turkish");
        QTest::newRow("English") << false;
        QTest::newRow("Turkish") << true;
    }
    void headerTitlesReadWhole()
    {
        QFETCH(bool, turkish);
        // A null pointer leaves the interface in English. Declared before the dialog, the
        // translation is removed only after the dialog is destroyed.
        QScopedPointer<TurkishInterface> language(turkish ? new TurkishInterface : nullptr);
        UsulDialog dialog(nullptr, folder.path(), QSqlDatabase());
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Before and after a search, which queries the list anew.
        for (const QString &search : {QString(), QStringLiteral("aksak")}) {
            dialog.form->lineEdit->setText(search);
            // Without a search the list must have 54 rows, so both sides are true; with "aksak" it
            // must have another number, so both are false. The wait ends when the two sides agree.
            QTRY_COMPARE(listedUsuls(dialog).size() == 54, search.isEmpty());
            for (QTableView *view : {dialog.form->tableView_u, dialog.form->tableView_e}) {
                QHeaderView *header = view->horizontalHeader();
                const QImage shown = header->grab().toImage();
                // The reference is a separate header on the same model with 300 pixels for each
                // section, enough room for a title to be drawn uncut.
                MyHeaderView wide(Qt::Horizontal);
                wide.setModel(view->model());
                for (int section = 0; section < wide.count(); ++section)
                    wide.resizeSection(section, 300);
                wide.resize(300 * wide.count(), header->height());
                const QImage reference = wide.grab().toImage();
                for (int section = 0; section < header->count(); ++section) {
                    if (header->isSectionHidden(section))
                        continue;
                    const QString title = view->model()->headerData(section, Qt::Horizontal).toString();
                    // The reference sections lie side by side, so section 2 starts at x = 600. The
                    // shown header has uneven widths and may be scrolled, so its position is asked
                    // for instead.
                    const int whole = titleInk(reference, QRect(300 * section, 0, 300, header->height()));
                    const int seen = titleInk(shown, QRect(header->sectionViewportPosition(section), 0,
                                                           header->sectionSize(section), header->height()));
                    // Without this, a title missing from both pictures would pass the next check
                    // as 0 >= 0.
                    QVERIFY2(whole > 5, qPrintable(title));
                    QVERIFY2(seen >= whole,
                             qPrintable(QStringLiteral("%1: %2 of %3").arg(title).arg(seen).arg(whole)));
                }
            }
        }
        // The loop ends on the "aksak" search, so the saved picture shows the filtered list.
        QVERIFY(TestArtefacts::save(
            dialog.form->tableView_u->grab().toImage(),
            QStringLiteral("usul-list-%1.png").arg(QLatin1String(turkish ? "tr" : "en"))));
    }

    // A switch of language while the dialog is open reaches its form, its
    // lists' titles, its tooltips and the tempo label.
    void followsALanguageSwitch()
    {
        UsulDialog dialog(nullptr, folder.path(), QSqlDatabase());
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        QTRY_VERIFY(dialog.previewDocument());
        // The widgets are read afresh at each call, so one helper serves before and after the
        // switch. The tempo label is cut at its colon to leave out the number.
        auto texts = [&dialog] {
            return QStringList{dialog.form->pbTransfer->text(),
                               dialog.form->tableView_u->model()->headerData(2, Qt::Horizontal).toString(),
                               dialog.form->tableView_e->model()->headerData(4, Qt::Horizontal).toString(),
                               dialog.form->pbStop->toolTip(),
                               dialog.form->lblTempo->text().section(':', 0, 0)};
        };
        QCOMPARE(texts(), (QStringList{"Transfer", "Usul Name", "Composer", "Stop", "Tempo"}));
        QScopedPointer<TurkishInterface> turkish(new TurkishInterface);
        QVERIFY(turkish->isLoaded());
        QCOMPARE(texts(), (QStringList{"Aktar", "Usul Adı", "Besteci", "Durdur", "Tempo"}));
        // "Tempo" is the same word in both languages, so this checks separately that the
        // retranslated label still ends in its number.
        QVERIFY(dialog.form->lblTempo->text().contains(QRegularExpression(QStringLiteral(": \\d+$"))));
        // Destroying the translation must bring the English texts back in the open dialog.
        turkish.reset();
        QCOMPARE(texts().first(), QStringLiteral("Transfer"));
    }

    // Here the translation is in place before the dialog is built, so the texts come from
    // construction and not from a switch.
    void turkishPicture()
    {
        TurkishInterface turkish;
        QVERIFY(turkish.isLoaded());
        UsulDialog dialog(nullptr, folder.path(), QSqlDatabase());
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        QCOMPARE(dialog.form->pbTransfer->text(), QStringLiteral("Aktar"));
        // The picture is taken only once the preview exists, so that it is included.
        QTRY_VERIFY(dialog.previewDocument());
        QVERIFY(TestArtefacts::save(dialog.grab().toImage(), QStringLiteral("usul-dialog-tr.png")));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below, after the definition.
KUVO_TEST_MAIN(TestUsulDialog)
#include "tst_usuldialog.moc"
