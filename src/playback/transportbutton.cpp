/*
 * Builds a picture button by giving a plain push button a fixed size and a style sheet with one
 * background image per state.
 */
#include "playback/transportbutton.h"

#include <QLatin1String>
#include <QPushButton>
#include <QSizePolicy>
#include <QString>

#include "kit/namedwidget.h"

QPushButton *TransportButton::create(QWidget *parent, const char *name, const QRect &geometry,
                                     const char *normal, const char *pressed, const char *checked,
                                     const char *checkedPressed)
{
    auto *button = namedWidget<QPushButton>(parent, name);
    button->setGeometry(geometry);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(geometry.size());
    // The keyboard stays with the score or the roll.
    button->setFocusPolicy(Qt::NoFocus);
    QString style = QStringLiteral("QPushButton { border: none; background-image: url(%1); }\n"
                                   "QPushButton:pressed { background-image: url(%2); }")
                        .arg(QLatin1String(normal), QLatin1String(pressed));
    // `checked` decides whether the button keeps a state, and `checkedPressed` must then be given
    // too. The combined rule is needed because a checked button held down matches both the pressed
    // and the checked rule; being more specific, it wins.
    if (checked) {
        button->setCheckable(true);
        style += QStringLiteral("\nQPushButton:checked { background-image: url(%1); }\n"
                                "QPushButton:checked:pressed { background-image: url(%2); }")
                     .arg(QLatin1String(checked), QLatin1String(checkedPressed));
    }
    button->setStyleSheet(style);
    return button;
}
