#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "common/testartefacts.h"
#include "common/testmain.h"
#include "common/turkishinterface.h"
#include "fileformat/filetypes.h"
#include "kit/filedialogcolumns.h"
#include "kit/localisedfilemodel.h"

namespace {

// Files of a score's size in the folder.
bool fill(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(82534, ' ')) != 82534)
            return false;
    }
    return true;
}

// Qt's file dialog as the reporter shows it.
void likeTheReporter(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new LocalisedFileModel(&dialog));
    new FileDialogColumns(&dialog);
}

QTreeView *viewOf(const QFileDialog &dialog)
{
    return dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
}

int listed(const QFileDialog &dialog)
{
    const QTreeView *view = viewOf(dialog);
    return view->model()->rowCount(view->rootIndex());
}

// Every column but the name shows its texts whole, the name column too
// when `namesWhole`, and so does the longest entry of the type list.
bool fitted(const QFileDialog &dialog, bool namesWhole)
{
    const QTreeView *view = viewOf(dialog);
    const QHeaderView *header = view->header();
    const QVector<int> needed = FileDialogColumns::neededWidths(view);
    for (int column = 1; column < needed.size(); ++column)
        if (header->sectionSize(column) < needed.at(column))
            return false;
    const auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    return (!namesWhole || header->sectionSize(0) >= needed.first()) &&
           FileDialogColumns::neededWidth(types) <= types->width();
}

// Fitted, and still so once the events have settled.
bool staysFitted(const QFileDialog &dialog, bool namesWhole)
{
    if (!QTest::qWaitFor([&] { return fitted(dialog, namesWhole); }, 10000))
        return false;
    QTest::qWait(200);
    return fitted(dialog, namesWhole);
}

// All of the view's columns within it, no scrolling needed.
QString beyondTheView(const QFileDialog &dialog)
{
    const QTreeView *view = viewOf(dialog);
    const QVector<int> needed = FileDialogColumns::neededWidths(view);
    const int end = view->header()->sectionViewportPosition(3) + needed.at(3);
    if (end <= view->viewport()->width())
        return QString();
    return QStringLiteral("the date column from %1, %2 wide, in a view %3 wide")
        .arg(view->header()->sectionViewportPosition(3))
        .arg(needed.at(3))
        .arg(view->viewport()->width());
}

// A folder's path typed into the name field, then Return, as a user goes
// there; the completion lists the folder's `rows` entries after a "/", the
// folder itself before it.
bool typePath(QFileDialog &dialog, const QString &path, int rows)
{
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!field || !field->completer())
        return false;
    field->selectAll();
    QTest::keyClicks(field, path);
    const int completions = path.endsWith(QLatin1Char('/')) ? rows : 1;
    if (!QTest::qWaitFor([&] { return field->completer()->completionCount() == completions; }, 10000))
        return false;
    QTest::keyClick(field, Qt::Key_Return);
    return true;
}

bool keep(QFileDialog &dialog, const QString &name)
{
    return TestArtefacts::save(dialog.grab().toImage(),
                               QString(name).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                   QStringLiteral(".png"));
}

// The interface's language in Turkish: its translations and its locale.
struct TurkishDialogs
{
    TurkishInterface translations;
    QLocale before;
    TurkishDialogs() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    ~TurkishDialogs() { QLocale::setDefault(before); }
};

} // namespace

// Qt's file dialog as the reporter shows it, its columns fitted: once a
// folder is listed, every column shows its texts whole, the dialog growing
// for them within its screen, and so does the file-type list; names wider
// than the screen leave the size, type and date whole and take the rest.
class TestFileDialogColumns : public QObject
{
    Q_OBJECT

private slots:
    // The program's windows make this the application's font.
    void initTestCase()
    {
        QFont font = QApplication::font();
        font.setPointSize(8);
        QApplication::setFont(font);
    }

    void columnsShowWhatTheyList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("namesWhole");
        const QString base = QStringLiteral("huzzam--sarki--aksak--gel_ey_peri--");
        QTest::newRow("corpus names that differ at the end")
            << QStringList{base + QStringLiteral("cinucen_tanrikorur.xml"),
                           base + QStringLiteral("selahattin_pinar.xml"), QStringLiteral("a.kuvo")}
            << true;
        QTest::newRow("a name wider than the screen")
            << QStringList{QString(150, QLatin1Char('w')) + QStringLiteral(".xml"), QStringLiteral("b.xml")}
            << false;
    }

    void columnsShowWhatTheyList()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, namesWhole);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(fill(folder.path(), names));
        QFileDialog dialog(nullptr, QStringLiteral("Open"), folder.path(), QStringLiteral("All (*)"));
        likeTheReporter(dialog);
        const int firstWidth = dialog.width();
        dialog.show();
        QTRY_COMPARE(listed(dialog), names.size());
        QVERIFY(staysFitted(dialog, namesWhole));
        QVERIFY(
            keep(dialog, QStringLiteral("file-dialog-%1").arg(QString::fromLatin1(QTest::currentDataTag()))));
        const QString beyond = beyondTheView(dialog);
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond));
        QVERIFY(dialog.width() > firstWidth);
        const QRect screen = dialog.screen()->availableGeometry();
        QVERIFY(screen.contains(dialog.frameGeometry()));
        if (!namesWhole) {
            QCOMPARE(dialog.frameGeometry().width(), screen.width());
            QVERIFY(viewOf(dialog)->header()->sectionSize(0) <
                    FileDialogColumns::neededWidths(viewOf(dialog)).first());
        }
    }

    // In Turkish, started in a folder of short names and then moved to one
    // of the makam corpus's long names, the Open and Save dialogs grow for
    // the names, with the file types whole in each folder; moved away and
    // back again to a folder the model has listed once already, it grows
    // for them again after the user made it narrow.
    void fitsEveryFolderItLists_data()
    {
        QTest::addColumn<int>("accept");
        QTest::newRow("Open") << int(QFileDialog::AcceptOpen);
        QTest::newRow("Save") << int(QFileDialog::AcceptSave);
    }

    void fitsEveryFolderItLists()
    {
        QFETCH(int, accept);
        TurkishDialogs turkish;
        QVERIFY(turkish.translations.isLoaded());
        const QString filter = accept == QFileDialog::AcceptOpen
                                   ? FileTypes::openFilter()
                                   : FileTypes::saveFilter(FileWriter::Format::MusicXml);
        QTemporaryDir shortNames;
        QTemporaryDir longNames;
        QVERIFY(shortNames.isValid() && longNames.isValid());
        // As long as the test's screen, 800 pixels wide, shows whole.
        const QStringList corpus{QStringLiteral("acem--ilahi--duyek--ey_gonul_ne_bu_gam--zekai_dede.xml"),
                                 QStringLiteral("huzzam--sarki--aksak--gel_ey_peri--selahattin_pinar.xml"),
                                 QStringLiteral("segah--kar--muhammes--ey_sahi_husnun--itri.xml")};
        QVERIFY(fill(shortNames.path(), {QStringLiteral("ud.xml"), QStringLiteral("ney.xml")}));
        QVERIFY(fill(longNames.path(), corpus));

        QFileDialog dialog(nullptr, QStringLiteral("Aç"), shortNames.path(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptMode(accept));
        likeTheReporter(dialog);
        dialog.show();
        QTRY_COMPARE(listed(dialog), 2);
        QVERIFY(staysFitted(dialog, true));
        const int shortWidth = dialog.width();

        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        for (const QString &visit : {QStringLiteral("first"), QStringLiteral("again")}) {
            dialog.setDirectory(longNames.path());
            QTRY_COMPARE(listed(dialog), corpus.size());
            QVERIFY2(staysFitted(dialog, true), qPrintable(visit));
            QVERIFY(keep(dialog, QStringLiteral("file-dialog-turkish-%1-long-names-%2").arg(tag, visit)));
            const QString beyond = beyondTheView(dialog);
            QVERIFY2(beyond.isEmpty(), qPrintable(beyond));
            QVERIFY(dialog.width() > shortWidth);
            QVERIFY(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
            // Made narrow again by the user and taken to the short names:
            // the dialog keeps the user's size there.
            dialog.resize(shortWidth, dialog.height());
            dialog.setDirectory(shortNames.path());
            QTRY_COMPARE(listed(dialog), 2);
            QVERIFY(staysFitted(dialog, true));
            QCOMPARE(dialog.width(), shortWidth);
        }
    }

    // Taken from a folder of short names to a folder of the makam corpus's
    // long names the way a user goes there, the dialog grows for the names,
    // also where the model had listed that folder before: as the name
    // field's completion lists a typed path that ends in "/", or as a folder
    // visited once already.
    void fitsHoweverAFolderIsReached_data()
    {
        QTest::addColumn<int>("accept");
        QTest::addColumn<QString>("way");
        const int save = QFileDialog::AcceptSave;
        QTest::newRow("Save, typed path") << save << "typed";
        QTest::newRow("Save, typed path and its slash") << save << "typed/";
        QTest::newRow("Save, double-click") << save << "double-click";
        QTest::newRow("Save, back") << save << "back";
        QTest::newRow("Save, forward") << save << "forward";
        QTest::newRow("Save, folder box") << save << "folder box";
        QTest::newRow("Open, typed path and its slash") << int(QFileDialog::AcceptOpen) << "typed/";
    }

    void fitsHoweverAFolderIsReached()
    {
        QFETCH(int, accept);
        QFETCH(QString, way);
        TurkishDialogs turkish;
        QVERIFY(turkish.translations.isLoaded());
        // The short names beside the corpus's folder, which holds one more.
        QTemporaryDir shortNames;
        QVERIFY(shortNames.isValid());
        const QString corpusPath = shortNames.filePath(QStringLiteral("korpus"));
        const QString innerPath = corpusPath + QStringLiteral("/ek");
        QVERIFY(QDir().mkpath(innerPath));
        QVERIFY(fill(shortNames.path(), {QStringLiteral("ud.xml"), QStringLiteral("ney.xml")}));
        QVERIFY(fill(corpusPath, {QStringLiteral("acem--ilahi--duyek--ey_gonul_ne_bu_gam--zekai_dede.xml"),
                                  QStringLiteral("huzzam--sarki--aksak--gel_ey_peri--selahattin_pinar.xml"),
                                  QStringLiteral("segah--kar--muhammes--ey_sahi_husnun--itri.xml")}));
        QVERIFY(fill(innerPath, {QStringLiteral("ney.xml")}));
        const int shortRows = 3;
        const int corpusRows = 4;

        QFileDialog dialog(nullptr, QStringLiteral("Kaydet"), shortNames.path(), QStringLiteral("Tümü (*)"));
        dialog.setAcceptMode(QFileDialog::AcceptMode(accept));
        likeTheReporter(dialog);
        dialog.show();
        QTRY_COMPARE(listed(dialog), shortRows);
        QVERIFY(staysFitted(dialog, true));
        const int shortWidth = dialog.width();
        const auto visit = [&dialog](const QString &path, int rows) {
            dialog.setDirectory(path);
            return QTest::qWaitFor([&] { return listed(dialog) == rows; }, 10000) &&
                   staysFitted(dialog, true);
        };
        const auto click = [&dialog](const char *name) {
            auto *button = dialog.findChild<QAbstractButton *>(QLatin1String(name));
            if (!button || !button->isEnabled())
                return false;
            button->click();
            return true;
        };

        if (way.startsWith(QLatin1String("typed"))) {
            QVERIFY(typePath(dialog, corpusPath + way.mid(5), corpusRows));
        } else if (way == QLatin1String("double-click")) {
            QTreeView *view = viewOf(dialog);
            const QModelIndexList found =
                view->model()->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                     QStringLiteral("korpus"), 1, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            const QPoint at = view->visualRect(found.first()).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        } else if (way == QLatin1String("folder box")) {
            QVERIFY(visit(innerPath, 1));
            // The folder box lists the folders above this one by their paths.
            auto *box = dialog.findChild<QComboBox *>(QStringLiteral("lookInCombo"));
            QVERIFY(box);
            box->showPopup();
            const QModelIndexList found =
                box->model()->match(box->model()->index(0, 0), Qt::DisplayRole,
                                    QDir::toNativeSeparators(corpusPath), 1, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            box->view()->setCurrentIndex(found.first());
            QTest::keyClick(box->view(), Qt::Key_Return);
        } else {
            // There and back, or back only, and made narrow again by the user.
            QVERIFY(visit(corpusPath, corpusRows));
            if (way == QLatin1String("back"))
                QVERIFY(visit(shortNames.path(), shortRows));
            else
                QVERIFY(click("backButton"));
            QTRY_COMPARE(listed(dialog), shortRows);
            dialog.resize(shortWidth, dialog.height());
            QVERIFY(click(way == QLatin1String("back") ? "backButton" : "forwardButton"));
        }
        QTRY_COMPARE(listed(dialog), corpusRows);
        QCOMPARE(QDir(dialog.directory()), QDir(corpusPath));
        QVERIFY(staysFitted(dialog, true));
        QVERIFY(
            keep(dialog,
                 QStringLiteral("file-dialog-reached-%1").arg(QString::fromLatin1(QTest::currentDataTag()))));
        const QString beyond = beyondTheView(dialog);
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond));
        QVERIFY(dialog.width() > shortWidth);
    }

    // A folder of more names than the list shows at once, its path typed
    // into the name field: the Save dialog and the one of every page
    // format show the longest name whole beside the vertical scroll bar,
    // in English and in Turkish.
    void fitsBesideTheScrollBar_data()
    {
        QTest::addColumn<bool>("turkish");
        QTest::addColumn<bool>("pages"); // the page export, else Save
        QTest::addColumn<QString>("typed");
        for (const bool turkish : {false, true})
            for (const bool pages : {false, true})
                for (const QString &typed : {QStringLiteral(""), QStringLiteral("/")})
                    QTest::addRow("%s, %s, typed path%s", turkish ? "Turkish" : "English",
                                  pages ? "Export" : "Save", typed.isEmpty() ? "" : " and its slash")
                        << turkish << pages << typed;
    }

    void fitsBesideTheScrollBar()
    {
        QFETCH(bool, turkish);
        QFETCH(bool, pages);
        QFETCH(QString, typed);
        QScopedPointer<TurkishDialogs> language(turkish ? new TurkishDialogs : nullptr);
        QVERIFY(!language || language->translations.isLoaded());
        const QString suffix = pages ? QStringLiteral(".pdf") : QStringLiteral(".kuvo");
        QTemporaryDir shortNames;
        QVERIFY(shortNames.isValid());
        QVERIFY(fill(shortNames.path(), {QStringLiteral("ud") + suffix, QStringLiteral("ney") + suffix}));
        const QString corpusPath = shortNames.filePath(QStringLiteral("korpus"));
        QVERIFY(QDir().mkpath(corpusPath));
        QStringList corpus;
        for (int piece = 0; piece < 40; ++piece)
            corpus << QStringLiteral("huzzam--sarki--aksak--gel_ey_peri--%1")
                              .arg(piece, 2, 10, QLatin1Char('0')) +
                          suffix;
        // The longest, as long as the test's screen, 800 pixels wide, shows
        // whole beside the other columns in Turkish.
        corpus << QStringLiteral("acem--ilahi--duyek--ey_gonul_ne_bu_gam--zekai_dede") + suffix;
        QVERIFY(fill(corpusPath, corpus));

        const QString filter =
            pages ? FileTypes::pageFormatsFilter() : FileTypes::saveFilter(FileWriter::Format::Score);
        QFileDialog dialog(nullptr, QStringLiteral("Save"), shortNames.path(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        likeTheReporter(dialog);
        // The page export starts on its first format, as the window asks.
        if (pages)
            dialog.selectNameFilter(FileTypes::pageFormatEntry(FileWriter::Format::Pdf));
        dialog.show();
        QTRY_COMPARE(listed(dialog), 3);
        QVERIFY(staysFitted(dialog, true));

        QVERIFY(typePath(dialog, corpusPath + typed, corpus.size()));
        QTRY_COMPARE(listed(dialog), corpus.size());
        QCOMPARE(QDir(dialog.directory()), QDir(corpusPath));
        // The view shows its scroll bar once it has laid out the rows.
        QTRY_VERIFY(viewOf(dialog)->verticalScrollBar()->isVisible());
        QVERIFY(staysFitted(dialog, true));
        QVERIFY(keep(
            dialog,
            QStringLiteral("file-dialog-scroll-bar-%1").arg(QString::fromLatin1(QTest::currentDataTag()))));
        const QString beyond = beyondTheView(dialog);
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond));
    }
};

KUVO_TEST_MAIN(TestFileDialogColumns)
#include "tst_filedialogcolumns.moc"
