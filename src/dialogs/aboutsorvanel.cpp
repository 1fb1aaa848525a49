/*
 * Builds a fixed-size dialog once in its constructor and leaves most of the wording to
 * retranslate(), so a change of language only refills labels that already exist. The constructor
 * lays out a table of credits on a tall widget inside a scroll area and notes in Form which labels
 * carry translatable text. retranslate() walks that list, then fills the notice, the third-party
 * text and the version line. changeEvent() runs it again when Qt reports a new language.
 */
#include "dialogs/aboutsorvanel.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>

#include "score/sharedconstants.h"

namespace {

const char headingStyle[] = "font: bold 10px \"Helvetica, Arial\"; color: #333;";
const char textStyle[] = "font: 10px \"Helvetica, Arial\"; color: #333;";

// The parent owns the label and deletes it, so a caller may ignore the returned pointer.
QLabel *pictureLabel(QWidget *parent, const QRect &geometry, const QString &picture)
{
    auto *label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setPixmap(QPixmap(picture));
    return label;
}

} // namespace

// Pointers to widgets the code returns to after creating them. Qt's parent tree owns the widgets;
// deleting a Form frees none of them.
struct AboutSorvanel::Form
{
    QLabel *versionLabel = nullptr;
    QLabel *noticeLabel = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *credits = nullptr;
    // The headings and credits, with the source texts they are translated from.
    QList<QPair<QLabel *, const char *>> texts;
    QLabel *thirdParties = nullptr;
};

AboutSorvanel::AboutSorvanel(QWidget *parent) : QDialog(parent), form(new Form)
{
    setObjectName(QStringLiteral("AboutSorvanel"));
    setStyleSheet(QStringLiteral("QDialog#AboutSorvanel { background-color: rgb(249, 249, 249); }"));
    setFixedSize(345, 345);
    setWindowTitle(SharedConstants::productName);

    pictureLabel(this, QRect(40, 38, 161, 56), QStringLiteral(":/pix/img/about-kuvo.png"));
    pictureLabel(this, QRect(225, 37, 86, 56), QStringLiteral(":/pix/img/about-3.3.png"))
        ->setObjectName(QStringLiteral("about20"));

    QFont lineFont = font();
    lineFont.setPointSize(11);
    lineFont.setWeight(QFont::Normal);
    form->versionLabel = new QLabel(this);
    form->versionLabel->setObjectName(QStringLiteral("versionLabel"));
    form->versionLabel->setGeometry(37, 109, 270, 16);
    form->versionLabel->setFont(lineFont);
    form->versionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    form->noticeLabel = new QLabel(this);
    form->noticeLabel->setGeometry(37, 128, 271, 21);
    form->noticeLabel->setFont(lineFont);
    form->noticeLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    form->scrollArea = new QScrollArea(this);
    form->scrollArea->setObjectName(QStringLiteral("scrollArea"));
    form->scrollArea->setGeometry(36, 152, 271, 132);
    form->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form->scrollArea->setWidgetResizable(false);

    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it. The area does not resize its widget, so the height must cover the last entry by
    // itself: that one ends at 375 + 201 = 576, within 581.
    form->credits = new QWidget;
    form->credits->setObjectName(QStringLiteral("credits"));
    form->credits->resize(241, 581);
    struct Entry
    {
        const char *name;
        int y;
        int height;
        bool heading;
        const char *text; // translated, but for a line left as it is
    };
    // The macro only marks the text for the translation tools and yields the plain literal; the
    // lookup happens in retranslate(). Its context must stay the class name, since that is where
    // tr() searches.
    const char *developers = QT_TRANSLATE_NOOP("AboutSorvanel", "The Kuvo developers");
    const Entry entries[] = {
        {"labelDD", 5, 16, true, QT_TRANSLATE_NOOP("AboutSorvanel", "Design & Development")},
        {"labelDDn", 20, 40, false, developers},
        {"labelRecordedBy_2", 73, 16, true, QT_TRANSLATE_NOOP("AboutSorvanel", "Web Design")},
        {"labelReocrdByn_2", 86, 16, false, developers},
        {"labelSA", 112, 16, true, QT_TRANSLATE_NOOP("AboutSorvanel", "System Analysis")},
        {"labelSAn", 127, 16, false, developers},
        {"labelCT", 155, 16, true, QT_TRANSLATE_NOOP("AboutSorvanel", "Content & Testing")},
        {"labelCTn", 170, 16, false, developers},
        {"labelSamples", 198, 16, true, QT_TRANSLATE_NOOP("AboutSorvanel", "Instrument Samples")},
        // The sample set is made at build time from this SoundFont.
        {"labelSamples1", 213, 91, false,
         QT_TRANSLATE_NOOP("AboutSorvanel", "Made from the Fluid R3 General MIDI SoundFont by Frank Wen and "
                                            "contributors (MIT License), played with FluidSynth.")},
        {"labelRecordedBy", 319, 16, true, QT_TRANSLATE_NOOP("AboutSorvanel", "Recorded by")},
        {"labelReocrdByn", 332, 16, false, nullptr},
        {"label3P", 363, 16, true, QT_TRANSLATE_NOOP("AboutSorvanel", "Third Parties")},
        {"label3Pn", 375, 201, false, nullptr},
    };
    for (const Entry &entry : entries) {
        auto *label = new QLabel(form->credits);
        label->setObjectName(QLatin1String(entry.name));
        label->setGeometry(5, entry.y, entry.heading ? 232 : 234, entry.height);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setStyleSheet(QLatin1String(entry.heading ? headingStyle : textStyle));
        // Only entries higher than 40 wrap: the sample notice (91) and the third-party notices
        // (201) do, while labelDDn at exactly 40 does not.
        label->setWordWrap(entry.height > 40);
        // The list keeps pointers to string literals, which outlive the entries array. An entry
        // without text gets a dash and stays off the list; for label3Pn the dash lasts only until
        // retranslate() below.
        if (entry.text)
            form->texts.append({label, entry.text});
        else
            label->setText(QStringLiteral("-"));
    }
    // The name must match the one in the table. Otherwise the pointer is null and retranslate()
    // would write through it.
    form->thirdParties = form->credits->findChild<QLabel *>(QStringLiteral("label3Pn"));
    form->scrollArea->setWidget(form->credits);

    retranslate();
}

// Defined here, where Form is complete, because QScopedPointer needs the full type to delete it.
AboutSorvanel::~AboutSorvanel() = default;

QString AboutSorvanel::makerNotice()
{
    return tr("Microtonal score editor by Quarnex");
}

QString AboutSorvanel::thirdPartyNotices()
{
    return tr(
        "Qt %1, The Qt Company Ltd. and contributors, under the GNU Lesser General Public License "
        "version 3.\n\n"
        "RtAudio, Gary P. Scavone, under the RtAudio licence (MIT style).\n\n"
        "RtMidi, Gary P. Scavone, under the RtMidi licence (MIT style).\n\n"
        "Bravura music font, Steinberg Media Technologies GmbH, under the SIL Open Font License 1.1.\n\n"
        "Liberation fonts, under the SIL Open Font License 1.1.");
}

void AboutSorvanel::updateVersionText()
{
    form->versionLabel->setText(tr("Version") + QLatin1Char(' ') + SharedConstants::version);
}

void AboutSorvanel::retranslate()
{
    // The lookup starts from the stored source text, not from what the label shows, so it works
    // after any number of language changes.
    for (const auto &text : qAsConst(form->texts))
        text.first->setText(tr(text.second));
    form->noticeLabel->setText(makerNotice());
    form->thirdParties->setText(thirdPartyNotices().arg(QLatin1String(qVersion())));
    updateVersionText();
}

void AboutSorvanel::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
