/*
 * Drives SymbolsDialog over a vector of AccidentalSymbol that the test owns. The dialog gets a
 * pointer to that vector and edits it in place, so the tests click buttons or set fields and then
 * read both the vector and the list widget back. Message boxes, file choosers and nested dialogs
 * go through the RecordingReporter singleton: an answer has to be queued before the click that
 * needs it, and what was asked is checked afterwards. Import and export pass through files in one
 * temporary folder shared by the tests. Where the dialog gets a score as well, that score decides
 * which accidentals are in use.
 */
#include "common/testmain.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "../score/scorefixture.h"
#include "common/modeldump.h"
#include "common/scoregenerator.h"
#include "fileformat/accidentalfile.h"
#include "fileformat/scorecontainer.h"
#include "fileformat/scorexml.h"
#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "tuning/accidentallistwidget.h"
#include "tuning/fontsymboldialog.h"
#include "tuning/symbolpreviewer.h"
#include "tuning/symbolsdialog.h"
#include "tuning/symbolsdialogform.h"

using NObjects::NPaper;

namespace {

// A small valid picture: a symbol carrying it gets a list icon that is not null, and the same
// bytes serve as the valid file in pictureFromAnSvgFile.
const QByteArray square = QByteArrayLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\"><path d=\"M0 0H10V20H0Z\"/></svg>");

// The identifier is left as AccidentalSymbol itself sets it, so a test that needs two symbols with
// one identifier has to copy a symbol or assign the id. A scale of 1.0 is what the scale field
// shows as 100.
AccidentalSymbol accidental(const QString &name, float value, float scale = 1.0f)
{
    AccidentalSymbol symbol;
    symbol.kind = 1;
    symbol.name = name;
    symbol.value = value;
    symbol.scale = scale;
    symbol.svg = square;
    return symbol;
}

// Reads the texts from the widget, while names() reads the vector. Checking both shows that the
// view and the data stay in step.
QStringList labels(const SymbolsDialog &dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.form->listAccidentals->count(); ++i)
        texts << dialog.form->listAccidentals->item(i)->text();
    return texts;
}

QStringList names(const QVector<AccidentalSymbol> &list)
{
    QStringList texts;
    for (const AccidentalSymbol &symbol : list)
        texts << symbol.name;
    return texts;
}

// Most buttons and all editors work on the current row, which is not the same as the selected one:
// a row the dialog has just added is selected while currentRow() is still -1. Tests therefore call
// this before each click that needs a row.
void makeCurrent(SymbolsDialog &dialog, int row)
{
    dialog.form->listAccidentals->setCurrentRow(row);
}

// Every list the same, byte for byte, as its own stored form.
QByteArray bytesOf(const QVector<AccidentalSymbol> &list)
{
    QByteArray bytes;
    for (const AccidentalSymbol &symbol : list)
        bytes += AccidentalFile::documentText(symbol).toUtf8();
    return bytes;
}

// A file of these bytes at the path, or none for no bytes.
void placeFile(const QString &path, const QByteArray &bytes)
{
    // The folder outlives a single data row, so a file left by an earlier row has to go first;
    // otherwise the row for a missing file would find the old one.
    QFile::remove(path);
    if (bytes.isEmpty())
        return;
    // The file closes when it goes out of scope at the end of the function, so its bytes are on
    // disk before the dialog opens the path.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

RecordingReporter *reporter()
{
    return RecordingReporter::instance();
}

} // namespace

// Qt Test calls each private slot in turn, once for each row of its _data function where there is
// one, with init() before every run. The temporary folder belongs to the object and not to a run,
// so tests use different file names or replace the file.
class TestSymbolsDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    // The reporter is a singleton, so messages from one run would otherwise add to the counts that
    // the next one checks.
    void init() { reporter()->clear(); }

    // A value of zero gives the word natural whatever the name says, other values are written
    // without trailing zeros or float noise (113.2f as 113.2, 5 as 5), and an empty name still
    // leaves the space before the bracket.
    void labelsOfTheList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("sharp") << "Sharp" << 113.2f << "Sharp (113.2c)";
        QTest::newRow("natural") << "Sharp" << 0.0f << "Sharp (natural)";
        QTest::newRow("flat") << "Flat" << -22.6f << "Flat (-22.6c)";
        QTest::newRow("no name") << "" << 5.0f << " (5c)";
    }
    void labelsOfTheList()
    {
        QFETCH(QString, name);
        QFETCH(float, value);
        QFETCH(QString, label);
        QCOMPARE(SymbolsDialog::accidentalLabel(name, value), label);
    }

    void startsWithNothingCurrent()
    {
        QVector<AccidentalSymbol> list{accidental(QStringLiteral("Sharp"), 113.2f),
                                       accidental(QStringLiteral("Flat"), -90)};
        SymbolsDialog dialog(&list, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Symbols"));
        QCOMPARE(labels(dialog),
                 QStringList({QStringLiteral("Sharp (113.2c)"), QStringLiteral("Flat (-90c)")}));
        // With -1 as the current row there is nothing to edit, remove or export, so those controls
        // are off. Add needs no row and stays on.
        QCOMPARE(dialog.currentRow(), -1);
        QVERIFY(!dialog.form->accidentalEditors->isEnabled());
        QVERIFY(!dialog.form->btnAccdRemove->isEnabled());
        QVERIFY(!dialog.form->btnAccdExport->isEnabled());
        QVERIFY(dialog.form->btnAccdAdd->isEnabled());
        QVERIFY(!dialog.form->listAccidentals->item(0)->icon().isNull());
        QCOMPARE(dialog.form->buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    }

    // Values beyond the fields' ranges and digits stay as they are while
    // only looked at.
    void lookingChangesNothing()
    {
        // The second symbol has a value and a scale outside the fields' ranges, the third has more
        // digits than the fields keep. Loading such a symbol into the spin boxes rounds or limits
        // what they show, and that must not flow back into the list.
        QVector<AccidentalSymbol> list{accidental(QStringLiteral("Plain"), 0),
                                       accidental(QStringLiteral("Wide"), 1500, 0),
                                       accidental(QStringLiteral("Fine"), 22.641509f, 0.1234567f)};
        list[2].yOffset = 3.3333333f;
        const QVector<AccidentalSymbol> before = list;
        SymbolsDialog dialog(&list, nullptr);
        // Rows are left and entered again, so that a write-back on leaving a row would show as
        // well as one on entering it.
        for (int row : {0, 1, 2, 0, 2})
            makeCurrent(dialog, row);
        // The field holds a double made from a float, and floats near 22.6 lie about 0.000002
        // apart, so an exact comparison would be too strict.
        QVERIFY(qAbs(dialog.form->spinAccdValue->value() - 22.641509) < 1e-5);
        // A press and release on the picture without a move.
        dialog.receiveTransforms(list[2].scale, list[2].xOffset, list[2].yOffset);
        // Accepting must not collect the field values either: the comparison below covers the
        // whole path of browsing, a drag without movement and OK.
        dialog.form->buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(list == before);
    }

    // Edits reach the vector as they are made, without OK. The scale field counts in percent, so
    // 150 becomes 1.5 in the symbol and in the previewer, and the list label is built again from
    // the new name and value.
    void fieldsEditTheCurrentAccidental()
    {
        QVector<AccidentalSymbol> list{accidental(QStringLiteral("Sharp"), 113.2f)};
        SymbolsDialog dialog(&list, nullptr);
        makeCurrent(dialog, 0);
        QVERIFY(dialog.form->accidentalEditors->isEnabled());
        dialog.form->editAccdName->clear();
        QTest::keyClicks(dialog.form->editAccdName, QStringLiteral("Diyez"));
        dialog.form->spinAccdValue->setValue(90.5);
        dialog.form->spinAccdScale->setValue(150);
        QCOMPARE(list[0].name, QStringLiteral("Diyez"));
        QCOMPARE(list[0].value, 90.5f);
        QCOMPARE(list[0].scale, 1.5f);
        QCOMPARE(dialog.previewer()->scale(), 1.5f);
        QCOMPARE(labels(dialog), QStringList{QStringLiteral("Diyez (90.5c)")});
        // A drag's scale keeps its digits; one beyond the field's range is limited.
        dialog.receiveTransforms(0.123456f, 0, -4);
        QCOMPARE(list[0].scale, 0.123456f);
        QCOMPARE(list[0].yOffset, -4.0f);
        dialog.receiveTransforms(-0.5f, 0, -4);
        // Only the sign is checked here, not the exact lower limit: a scale of -0.5 has to end up
        // above zero.
        QVERIFY(list[0].scale > 0);
        // Reset puts back scale 1.0 and offset 0 in the symbol and also brings the field to 100,
        // so the two cannot disagree afterwards.
        dialog.on_btnAccdReset_clicked();
        QCOMPARE(list[0].scale, 1.0f);
        QCOMPARE(list[0].yOffset, 0.0f);
        QCOMPARE(dialog.form->spinAccdScale->value(), 100.0);
    }

    // Covers where a new row goes: at the end when no row is current, otherwise directly below the
    // current one. With row 2 current, both Add and Duplicate put their symbol at row 3 and push
    // the later ones down.
    void addDuplicateRemove()
    {
        QVector<AccidentalSymbol> list{accidental(QStringLiteral("A"), 10),
                                       accidental(QStringLiteral("B"), 20),
                                       accidental(QStringLiteral("Sharp"), 113.2f)};
        SymbolsDialog dialog(&list, nullptr);
        dialog.form->btnAccdAdd->click();
        QCOMPARE(names(list).last(), QStringLiteral("New Accidental"));
        QCOMPARE(labels(dialog).last(), QStringLiteral("New Accidental (natural)"));
        QCOMPARE(list.last().kind, 1);
        QVERIFY(dialog.form->listAccidentals->item(3)->isSelected());
        // The new row is selected but not current, so the editors stay off until the user picks a
        // row. That is why makeCurrent comes again before each step below.
        QCOMPARE(dialog.currentRow(), -1);

        makeCurrent(dialog, 2);
        dialog.form->btnAccdAdd->click();
        QCOMPARE(names(list).at(3), QStringLiteral("New Accidental"));
        QVERIFY(dialog.form->listAccidentals->item(3)->isSelected());

        makeCurrent(dialog, 2);
        dialog.form->btnAccdDuplicate->click();
        QCOMPARE(labels(dialog).at(3), QStringLiteral("Sharp (Copy) (113.2c)"));
        // The copy needs an identifier of its own because notes and tunings refer to accidentals
        // by it; the picture is simply carried over.
        QVERIFY(list.at(3).id != list.at(2).id);
        QCOMPARE(list.at(3).svg, list.at(2).svg);
        QCOMPARE(dialog.currentRow(), -1);
        QVERIFY(!dialog.form->accidentalEditors->isEnabled());

        // Three symbols at the start, two added and one duplicated make six rounds. The dialog has
        // no score here, so no removal can be refused and no message may appear.
        while (!list.isEmpty()) {
            makeCurrent(dialog, 0);
            dialog.form->btnAccdRemove->click();
        }
        QCOMPARE(dialog.form->listAccidentals->count(), 0);
        QVERIFY(reporter()->messages.isEmpty());
    }

    // The dragged symbol ends at the index of the row it is dropped on. Moving index 0 to 2 takes
    // 1 out of 12345 and puts it back at index 2 of 2345, giving 23145; moving index 4 to 1 gives
    // 15234.
    void dragAndDropReorders_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::newRow("first onto third") << 0 << 2 << "23145";
        QTest::newRow("fifth onto second") << 4 << 1 << "15234";
        QTest::newRow("onto itself") << 2 << 2 << "12345";
    }
    void dragAndDropReorders()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        QVector<AccidentalSymbol> list;
        for (int i = 1; i <= 5; ++i)
            list << accidental(QString::number(i), i);
        SymbolsDialog dialog(&list, nullptr);
        // The drop position comes from the item's rectangle, which is only meaningful once the
        // view has been laid out, so the dialog is sized, shown and exposed first.
        dialog.resize(780, 521);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        AccidentalListWidget *view = dialog.form->listAccidentals;
        // Only the selection tells which row is being dragged: the event below carries empty mime
        // data.
        view->item(from)->setSelected(true);
        const QPoint at = view->visualItemRect(view->item(to)).center();
        QMimeData data;
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Qt hands a drop only to the target of a running drag: the view's
        // own handler, called as that drag would call it.
        struct Dropper : AccidentalListWidget
        {
            // dropEvent is protected, and C++ lets a derived class take its address only through
            // its own name. The pointer is still one to a member of the base, so it can be called
            // on a view that is not a Dropper.
            static void drop(AccidentalListWidget *view, QDropEvent *event)
            {
                (view->*(&Dropper::dropEvent))(event);
            }
        };
        Dropper::drop(view, &drop);
        QCOMPARE(names(list).join(QString()), order);
        QCOMPARE(view->count(), 5);
    }

    // Notes and tunings name an accidental by its identifier: one still in
    // use stays, and the box says where it is used.
    void removingAnAccidentalInUseIsRefused()
    {
        QScopedPointer<NPaper> paper(ScoreGenerator::generate([] {
            ScoreGenerator::Options options;
            options.bars = 2;
            options.empty = true;
            return options;
        }()));
        // The dialog edits this copy, while the check for uses looks at the paper. The paper's own
        // accidentals stay as they were.
        QVector<AccidentalSymbol> list = paper->accidentals;
        QVERIFY(list.size() >= 3);
        // Free every accidental of the tunings, then use three of them.
        for (TuningRecord &tuning : paper->tunings) {
            tuning.keySignature.clear();
            tuning.keyMap.clear();
        }
        NObjects::NBar *bar = paper->lines.first()->lineSlots.first()->bars.first();
        // Two notes on one accidental make the count in the expected message 2. That holds only
        // because the generated score is empty and brings no notes of its own.
        ScoreGenerator::addChord(bar, 0, 4, {3}, list.at(0).id);
        ScoreGenerator::addChord(bar, 0, 4, {4}, list.at(0).id);
        // A reference, so the two entries below land in the paper's own tuning, which is where the
        // dialog looks for uses.
        TuningRecord &tuning = paper->tunings.first();
        tuning.keySignature.append(LevelAccidental{5, list.at(1).id});
        tuning.keyMap.insert(61, LevelAccidental{2, list.at(2).id});

        struct Case
        {
            int row;
            QString users;
        };
        // Each row number matches the index used above: accidental 0 in the notes, 1 in the key
        // signature, 2 in the key map. One kind of use for each accidental keeps the informative
        // text down to a single line.
        const QList<Case> cases{
            {0, QStringLiteral("2 notes of the score")},
            {1, QStringLiteral("the key signature of the tuning \"%1\"").arg(tuning.name)},
            {2, QStringLiteral("the key map of the tuning \"%1\"").arg(tuning.name)}};
        SymbolsDialog dialog(&list, paper.data());
        const QVector<AccidentalSymbol> before = list;
        for (const Case &c : cases) {
            reporter()->clear();
            makeCurrent(dialog, c.row);
            dialog.form->btnAccdRemove->click();
            // A refusal leaves the list whole, so the row numbers of the following cases still
            // point at the same accidentals.
            QVERIFY(list == before);
            QCOMPARE(reporter()->messages.size(), 1);
            const MessageReporter::Message &box = reporter()->messages.first();
            QCOMPARE(box.text,
                     QStringLiteral("The accidental %1 cannot be removed because the score still uses it.")
                         .arg(before.at(c.row).name));
            QCOMPARE(box.informativeText, c.users);
            QCOMPARE(box.icon, QMessageBox::Warning);
        }
        // One no note or tuning uses goes without a question.
        reporter()->clear();
        makeCurrent(dialog, 3);
        dialog.form->btnAccdRemove->click();
        QCOMPARE(list.size(), before.size() - 1);
        QVERIFY(reporter()->messages.isEmpty());
    }

    // A replaced accidental does not keep its place: the old one goes and the imported one is
    // added at the end, so Sharp, Flat, Natural becomes Flat, Natural, Sharp. The star marks the
    // imported one. The other three answers keep the order and the contents.
    void exportThenImportAsksToReplace_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("order");
        QTest::newRow("import") << int(QMessageBox::Yes) << "Flat|Natural|Sharp*";
        QTest::newRow("keep") << int(QMessageBox::No) << "Sharp|Flat|Natural";
        QTest::newRow("cancel all") << int(QMessageBox::Cancel) << "Sharp|Flat|Natural";
        QTest::newRow("escape") << int(QMessageBox::Escape) << "Sharp|Flat|Natural";
    }
    void exportThenImportAsksToReplace()
    {
        QFETCH(int, answer);
        QFETCH(QString, order);
        QVector<AccidentalSymbol> list{accidental(QStringLiteral("Sharp"), 113.2f),
                                       accidental(QStringLiteral("Flat"), -90),
                                       accidental(QStringLiteral("Natural"), 0)};
        SymbolsDialog dialog(&list, nullptr);
        makeCurrent(dialog, 0);
        const QString path = folder.filePath(QStringLiteral("sharp.sac"));
        // The path is queued before the click because the file chooser is asked for inside it. The
        // same path is queued again below for the import.
        reporter()->fileAnswers.enqueue(path);
        dialog.form->btnAccdExport->click();
        QVERIFY(QFile::exists(path));
        QCOMPARE(reporter()->fileDialogs.last().caption, QStringLiteral("Export Accidental"));
        QCOMPARE(reporter()->fileDialogs.last().filter, QStringLiteral("Kuvo accidental (*.sac)"));

        // The imported twin differs, so that a replacement shows.
        list[0].name = QStringLiteral("Sharp");
        // The file still holds scale 1.0 under the same identifier, so after the import a scale of
        // 1.0 means the file's version and 2 means the one that was kept.
        list[0].scale = 2;
        const QVector<AccidentalSymbol> before = list;
        const QByteArray beforeBytes = bytesOf(list);
        reporter()->fileAnswers.enqueue(path);
        reporter()->answers.enqueue(QMessageBox::StandardButton(answer));
        dialog.form->btnAccdImport->click();
        QCOMPARE(reporter()->fileDialogs.last().caption, QStringLiteral("Import Accidental"));
        QCOMPARE(reporter()->fileDialogs.last().filter,
                 QStringLiteral("Kuvo files (*.sac *.kuvo *.svl);;Kuvo accidentals (*.sac);;"
                                "Kuvo score (*.kuvo *.svl);;All files (*.*)"));
        QCOMPARE(reporter()->messages.size(), 1);
        const MessageReporter::Message &question = reporter()->messages.first();
        // Both sides of the question read the same because a label is made of name and value, and
        // only the scale differs.
        QCOMPARE(question.text,
                 QStringLiteral("Do you want to replace the accidental Sharp (113.2c) in your score "
                                "with Sharp (113.2c) from sharp.sac?"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Yes), QStringLiteral("Import Sharp (113.2c)"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::YesToAll), QStringLiteral("Import All"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::No), QStringLiteral("Keep Sharp (113.2c)"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Cancel), QStringLiteral("Cancel All"));
        QCOMPARE(question.icon, QMessageBox::Warning);

        QStringList got;
        for (const AccidentalSymbol &symbol : qAsConst(list))
            got << symbol.name + (symbol.id == before.first().id && symbol.scale == 1.0f ? QStringLiteral("*")
                                                                                         : QString());
        QCOMPARE(got.join(QLatin1Char('|')), order);
        // The names alone would not show a change of scale, so the stored form of every symbol is
        // compared as well.
        if (order == QLatin1String("Sharp|Flat|Natural"))
            QCOMPARE(bytesOf(list), beforeBytes);
        // Holds for each answer, also when nothing was imported: the widget has as many rows as
        // the vector, and the last row is selected.
        QCOMPARE(dialog.form->listAccidentals->count(), list.size());
        QVERIFY(dialog.form->listAccidentals->item(list.size() - 1)->isSelected());
    }

    // A score's accidentals: one question for three twins with Import All,
    // and Cancel All on the second leaves the list as it was.
    void importFromAScore()
    {
        QScopedPointer<NPaper> source(ScoreFixture::newScore(true));
        const QString path = folder.filePath(QStringLiteral("other.kuvo"));
        placeFile(path, ScoreContainer::pack(source->toXml(nullptr)));

        // These three keep the identifiers they have in the source file, which makes them twins of
        // its symbols. The changed names show whether a twin was replaced, and Own has no
        // counterpart in the file.
        QVector<AccidentalSymbol> list = source->accidentals.mid(0, 3);
        for (AccidentalSymbol &symbol : list)
            symbol.name += QStringLiteral(" here");
        list << accidental(QStringLiteral("Own"), 7);
        const QByteArray before = bytesOf(list);
        SymbolsDialog dialog(&list, nullptr);

        reporter()->fileAnswers.enqueue(path);
        // Yes to the first twin, Cancel to the second: the third is never asked about, and the
        // replacement already agreed to has to be undone as well.
        reporter()->answers << QMessageBox::Yes << QMessageBox::Cancel;
        dialog.form->btnAccdImport->click();
        QCOMPARE(reporter()->messages.size(), 2);
        QCOMPARE(bytesOf(list), before);

        reporter()->clear();
        reporter()->fileAnswers.enqueue(path);
        reporter()->answers << QMessageBox::YesToAll;
        dialog.form->btnAccdImport->click();
        QCOMPARE(reporter()->messages.size(), 1);
        // The three twins leave the list and every accidental of the source is added behind Own,
        // in the order of the source. Hence one more than the source has, and an offset of 1 in
        // the loop.
        QCOMPARE(list.size(), 1 + source->accidentals.size());
        QCOMPARE(list.first().name, QStringLiteral("Own"));
        for (int i = 0; i < source->accidentals.size(); ++i)
            QCOMPARE(list.at(i + 1).id, source->accidentals.at(i).id);
    }

    // The first row is not packed by ScoreContainer and is reported as empty. The second unpacks
    // but has a scale that is no number, so the parser's error becomes the detail. The last has no
    // bytes, so placeFile leaves no file and another message, without detail, is expected.
    void importFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("parented");
        QTest::newRow("plain XML") << QByteArray("<score><fsymbol/></score>")
                                   << "The accidental file could not be imported."
                                   << "The selected accidental file is empty." << true;
        QTest::newRow("bad scale") << ScoreContainer::pack(QStringLiteral(
                                          "<score><fsymbol id=\"{0}\" symbol-for=\"accidental\" "
                                          "scale=\"q\" x-offset=\"0\" y-offset=\"0\" "
                                          "accidental-value=\"0\"/></score>"))
                                   << "The accidental file could not be imported."
                                   << "XML: Invalid symbol scale factor" << true;
        QTest::newRow("missing") << QByteArray() << "The accidental file could not be opened."
                                 << "" << false;
    }
    void importFailures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        QVector<AccidentalSymbol> list{accidental(QStringLiteral("A"), 1)};
        const QVector<AccidentalSymbol> before = list;
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        SymbolsDialog dialog(&list, paper.data());
        const QString path = folder.filePath(QStringLiteral("failure.sac"));
        placeFile(path, bytes);
        reporter()->fileAnswers.enqueue(path);
        dialog.form->btnAccdImport->click();
        QCOMPARE(reporter()->messages.size(), 1);
        QCOMPARE(reporter()->messages.first().text, text);
        if (!detail.isEmpty())
            QCOMPARE(reporter()->messages.first().detailedText, detail);
        // A failed import must leave the list as it was, whichever stage it fails at.
        QVERIFY(list == before);
    }

    // Repeated identifiers inside the file and against the score: the
    // edited score still saves and opens again with the same model.
    void repeatedIdsStillSaveAndReopen()
    {
        ScoreFixture::ScoreInScene score(ScoreFixture::newScore(true));
        NPaper *paper = score.paper;
        const AccidentalSymbol twinOfTheScore = [&] {
            AccidentalSymbol symbol = accidental(QStringLiteral("Twin of the score"), 33);
            symbol.id = paper->accidentals.first().id;
            return symbol;
        }();
        AccidentalSymbol repeated = accidental(QStringLiteral("Repeated"), 44);
        // Copying a symbol copies its identifier too, which is how the repetition inside the file
        // comes about.
        AccidentalSymbol repeatedAgain = repeated;
        repeatedAgain.name = QStringLiteral("Repeated again");
        AccidentalSymbol twinAgain = twinOfTheScore;
        twinAgain.name = QStringLiteral("Twin again");
        QString text;
        QXmlStreamWriter writer(&text);
        ScoreXml::writeHeader(writer, false, 0);
        for (const AccidentalSymbol &symbol : {twinOfTheScore, repeated, repeatedAgain, twinAgain})
            ScoreXml::writeForeignSymbol(symbol, writer, true);
        ScoreXml::writeFooter(writer);
        const QString path = folder.filePath(QStringLiteral("repeated.sac"));
        placeFile(path, ScoreContainer::pack(text));

        QVector<AccidentalSymbol> list = paper->accidentals;
        SymbolsDialog dialog(&list, paper);
        reporter()->fileAnswers.enqueue(path);
        reporter()->answers << QMessageBox::Yes;
        dialog.form->btnAccdImport->click();
        // Four symbols are imported and one of them takes the place of the score's twin, so the
        // list grows by three. The symbols with a repeated identifier are kept, not dropped.
        QCOMPARE(list.size(), paper->accidentals.size() + 3);
        QSet<QUuid> ids;
        for (const AccidentalSymbol &symbol : qAsConst(list))
            ids.insert(symbol.id);
        // The set holds each identifier once, so equal sizes mean that none repeats.
        QCOMPARE(ids.size(), list.size());

        // The dialog changed only the copy. The paper has to be given the list before it is saved,
        // or the file would hold the old accidentals.
        paper->setForeignAccidentalSymbols(list);
        const QString saved = paper->toXml(nullptr);
        ScoreFixture::ScoreInScene reread(ScoreFixture::readScore(saved, NPaper::InputScoreXml));
        QVERIFY(!reread.paper->loadFailed);
        QCOMPARE(reread.paper->accidentals.size(), list.size());
        const QString difference = ModelDump::compare(ModelDump::dump(paper), ModelDump::dump(reread.paper));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The third file is accepted, but its image element points to a file outside the SVG and has
    // to be gone from the stored picture. Bytes that are no SVG and a missing file each have their
    // own message.
    void pictureFromAnSvgFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid") << square << true << "";
        QTest::newRow("not SVG") << QByteArray("GIF89a") << false
                                 << "The file you have selected is not a valid SVG file.";
        QTest::newRow("outside parts taken out")
            << QByteArray(
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                   "width=\"4\" height=\"4\"><image xlink:href=\"/etc/hostname\" width=\"4\" height=\"4\"/>"
                   "<rect width=\"4\" height=\"4\"/></svg>")
            << true << "";
        QTest::newRow("missing") << QByteArray() << false << "The SVG file could not be opened.";
    }
    void pictureFromAnSvgFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        QFETCH(QString, message);
        QVector<AccidentalSymbol> list{accidental(QStringLiteral("A"), 1, 2.5f)};
        // An empty picture, a scale of 2.5 and an offset of 7 are all values that a newly taken
        // picture replaces, so both a change and its absence can be seen.
        list[0].svg.clear();
        list[0].yOffset = 7;
        const QVector<AccidentalSymbol> before = list;
        SymbolsDialog dialog(&list, nullptr);
        makeCurrent(dialog, 0);
        const QString path = folder.filePath(QStringLiteral("picture.svg"));
        placeFile(path, bytes);
        reporter()->fileAnswers.enqueue(path);
        dialog.form->btnAccdAcquireSVG->click();
        QCOMPARE(reporter()->fileDialogs.last().caption, QStringLiteral("Open SVG File"));
        if (!taken) {
            QVERIFY(list == before);
            QCOMPARE(reporter()->messages.size(), 1);
            QCOMPARE(reporter()->messages.first().text, message);
            return;
        }
        QVERIFY(reporter()->messages.isEmpty());
        QVERIFY(!list[0].svg.isEmpty());
        QVERIFY(!list[0].svg.contains("hostname"));
        // A new picture starts without the old one's scaling and shift, as those were set to suit
        // the former drawing.
        QCOMPARE(list[0].scale, 1.0f);
        QCOMPARE(list[0].yOffset, 0.0f);
        QVERIFY(!dialog.form->listAccidentals->item(0)->icon().isNull());
    }

    // A queued handler receives the nested dialog and returns its result. The first one accepts
    // without choosing a glyph, the second works the dialog's own controls.
    void pictureFromAFont()
    {
        QVector<AccidentalSymbol> list{accidental(QStringLiteral("A"), 1, 3)};
        const QVector<AccidentalSymbol> before = list;
        SymbolsDialog dialog(&list, nullptr);
        makeCurrent(dialog, 0);

        // OK without a glyph: the failure box, nothing changed.
        reporter()->dialogHandlers.enqueue([](QDialog *) { return int(QDialog::Accepted); });
        dialog.form->btnAccdAcquireFont->click();
        QCOMPARE(reporter()->dialogs, QStringList{QStringLiteral("FontSymbolDialog")});
        QCOMPARE(reporter()->messages.size(), 1);
        QCOMPARE(reporter()->messages.first().text,
                 QStringLiteral("Kuvo was unable to create a glyph from the selected font."));
        QCOMPARE(reporter()->messages.first().icon, QMessageBox::Critical);
        QVERIFY(list == before);

        // The sharp sign picked and accepted.
        reporter()->clear();
        reporter()->dialogHandlers.enqueue([](QDialog *shown) {
            auto *fonts = qobject_cast<FontSymbolDialog *>(shown);
            fonts->fontComboBox->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
            // Each range has 128 characters: 0x2600 / 128 is index 76, and item 0x6F within it is
            // 0x266F, the sharp sign. The range is chosen before the item because the list shows
            // the characters of the current range.
            fonts->comboRange->setCurrentIndex(0x2600 / 128);
            fonts->listWidget->item(0x6F)->setSelected(true);
            // Called directly because no button is clicked. Its outcome, read through result(), is
            // what the editor receives as the answer of the dialog.
            fonts->on_buttonBox_accepted();
            return fonts->result();
        });
        dialog.form->btnAccdAcquireFont->click();
        QVERIFY(reporter()->messages.isEmpty());
        QVERIFY(list[0].svg.startsWith("<?xml") || list[0].svg.contains("<svg"));
        QVERIFY(list[0].svg != before[0].svg);
        QCOMPARE(list[0].scale, 1.0f);
    }
};

// The generated moc code included below needs the complete class, so it has to stay after the
// class definition.
KUVO_TEST_MAIN(TestSymbolsDialog)
#include "tst_symbolsdialog.moc"
