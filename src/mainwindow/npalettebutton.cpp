/*
 * Builds a palette button, places it in its strip, ties it to its owner by method names and paints
 * it from layered pictures. Both constructors hand over to connectToOwner, which runs once the
 * base class has made the button a child of its strip. Shortcut handling keeps apart the key as
 * given, the form in use and whether it is live, so suspending the keys loses neither form. A
 * release goes to the base class first and then out to the owner as toolSelected.
 */
#include "mainwindow/npalettebutton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace {

const int cellSize = 28;
// An inset button stands this far right and down in its cell, and its strip
// is this much taller.
const int insetX = 4;
const int insetY = 3;

} // namespace

// The short form fixes two columns and the inset, and leaves the icon at the field's default full
// opacity.
NPaletteButton::NPaletteButton(QObject *owner, QWidget *parent, quint8 iconShift, bool checked,
                               const QKeySequence &shortcut, NObjects::ToolSelectType type,
                               const NObjects::ToolSelectData &data, const QString &iconFile,
                               const QString &normalFile, const QString &downFile, const QString &hoverFile,
                               const QString &checkedFile)
    : QAbstractButton(parent), icon(iconFile), owner(owner), inset(true)
{
    connectToOwner(iconShift, checked, 2, shortcut, type, data, normalFile, downFile, hoverFile, checkedFile);
}

NPaletteButton::NPaletteButton(QObject *owner, QWidget *parent, quint8 iconShift, bool checked, int columns,
                               const QKeySequence &shortcut, NObjects::ToolSelectType type,
                               const NObjects::ToolSelectData &data, bool inset, float opacity,
                               const QPixmap &icon, const QString &normalFile, const QString &downFile,
                               const QString &hoverFile, const QString &checkedFile)
    : QAbstractButton(parent), icon(icon), owner(owner), inset(inset), opacity(opacity)
{
    connectToOwner(iconShift, checked, columns, shortcut, type, data, normalFile, downFile, hoverFile,
                   checkedFile);
}

NPaletteButton::~NPaletteButton() = default;

void NPaletteButton::connectToOwner(quint8 shift, bool checked, int columns, const QKeySequence &shortcut,
                                    NObjects::ToolSelectType type, const NObjects::ToolSelectData &data,
                                    const QString &normalFile, const QString &downFile,
                                    const QString &hoverFile, const QString &checkedFile)
{
    hovered = false;
    baseShortcut = shortcut;
    currentShortcut = shortcut;

    setFocusPolicy(Qt::StrongFocus);
    setCheckable(true);
    setChecked(checked);
    // One checked button per strip.
    setAutoExclusive(true);
    iconShift = shift;
    // The hover overlay needs hover enter and leave, whatever the style.
    setAttribute(Qt::WA_Hover);
    update();
    setShortcut(currentShortcut);

    toolType = type;
    toolData = data;

    downPicture = QPixmap(downFile);
    hoverPicture = QPixmap(hoverFile);
    // With no file of its own, the checked look borrows the pressed picture.
    checkedPicture = QPixmap(checkedFile.isEmpty() ? downFile : checkedFile);
    normalPicture = QPixmap(normalFile);
    update();

    // The newest child of the strip takes the next cell.
    if (QWidget *strip = parentWidget()) {
        // The base constructor has already added this button, so the size minus one is its own
        // index. Other child objects count too: one put into the strip first would shift the whole
        // grid. With two columns, index 2 gives the cell (0, 28), inset to (4, 31), and a strip
        // height of 31 + 28 + 3 = 62.
        const int index = strip->children().size() - 1;
        // Keeps the remainder and division below from dividing by zero.
        const int cols = qMax(1, columns);
        int x = cellSize * (index % cols);
        int y = cellSize * (index / cols);
        if (inset) {
            x += insetX;
            y += insetY;
        }
        setGeometry(x, y, cellSize, cellSize);
        const int stripHeight = y + cellSize + (inset ? insetY : 0);
        // Equal limits fix the height. A later button sets it again, so the last one created
        // decides.
        strip->setMinimumHeight(stripHeight);
        strip->setMaximumHeight(stripHeight);
    }

    if (owner) {
        const QMetaObject *type = owner->metaObject();
        const QMetaObject &own = staticMetaObject;
        // Looking methods up in the meta-object lets any class serve as owner, but the names are
        // checked only at run time: one that is not found gives index -1, an invalid method, and a
        // connect that fails with a warning.
        connect(this, QMetaMethod::fromSignal(&NPaletteButton::toolSelected), owner,
                type->method(type->indexOfSlot(ownerSelectTool)));
        connect(owner, type->method(type->indexOfSignal(ownerAcceptsKeys)), this,
                own.method(own.indexOfSlot(acceptKeysSlot)));
        connect(owner, type->method(type->indexOfSignal(ownerAcceptsAltKeys)), this,
                own.method(own.indexOfSlot(acceptAltKeysSlot)));
    }
}

void NPaletteButton::replacePicture(QPixmap &picture, const QString &file)
{
    picture = QPixmap(file);
    update();
}

void NPaletteButton::setToolTipText(const QString &text)
{
    setToolTip(text);
    toolTipText = text;
}

void NPaletteButton::setIconPicture(const QString &file)
{
    replacePicture(icon, file);
}

void NPaletteButton::setDownPicture(const QString &file)
{
    replacePicture(downPicture, file);
}

void NPaletteButton::setHoverPicture(const QString &file)
{
    replacePicture(hoverPicture, file);
}

void NPaletteButton::setCheckedPicture(const QString &file)
{
    replacePicture(checkedPicture, file);
}

void NPaletteButton::setNormalPicture(const QString &file)
{
    replacePicture(normalPicture, file);
}

QSize NPaletteButton::sizeHint() const
{
    return QSize(cellSize, cellSize);
}

void NPaletteButton::setAcceptKeys(bool accept)
{
    // currentShortcut stays untouched, so turning the keys back on restores the form that was in
    // use.
    keysAccepted = accept;
    setShortcut(accept ? currentShortcut : QKeySequence());
}

void NPaletteButton::setAcceptAltKeys(bool alt)
{
    // The later call decides: this one installs the key.
    keysAccepted = true;
    altKeys = alt;
    currentShortcut = alt ? altForm(baseShortcut) : baseShortcut;
    setShortcut(currentShortcut);
}

void NPaletteButton::setBaseShortcut(const QKeySequence &key)
{
    baseShortcut = key;
    // Worked out even while keys are off, so that a later setAcceptKeys(true) installs the new
    // key.
    currentShortcut = altKeys ? altForm(key) : key;
    if (keysAccepted)
        setShortcut(currentShortcut);
}

QKeySequence NPaletteButton::altForm(const QKeySequence &key)
{
    // Read back from text, Alt is added once: a shortcut that holds it keeps it.
    return QKeySequence::fromString(QStringLiteral("alt+") + key.toString(QKeySequence::PortableText),
                                    QKeySequence::PortableText);
}

bool NPaletteButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        hovered = true;
        update();
        return true;
    case QEvent::HoverLeave:
        hovered = false;
        update();
        return true;
    default:
        return QAbstractButton::event(event);
    }
}

// A release away from the button completes no click, but it still chooses
// the button's tool.
void NPaletteButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first: a completed click has then already checked this button and
    // unchecked its neighbours when the owner hears of the tool.
    QAbstractButton::mouseReleaseEvent(event);
    emit toolSelected(toolType, toolData);
}

// A shortcut clicks the button and gives it the focus, so the release of the
// shortcut's key arrives here.
void NPaletteButton::keyReleaseEvent(QKeyEvent *event)
{
    QAbstractButton::keyReleaseEvent(event);
    emit toolSelected(toolType, toolData);
}

void NPaletteButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Centres the icon: one 16 pixels wide in a 28-pixel button starts at 6.
    const QPoint iconAt((width() - icon.width()) / 2, (height() - icon.height()) / 2);
    const QPoint shifted = iconAt + QPoint(iconShift, iconShift);
    const qreal frameOpacity = isEnabled() ? 1.0 : 0.5;
    // Pressed wins over checked, and both move the icon by iconShift. The painter keeps its
    // opacity until told otherwise, so it is set again before the icon; being disabled dims the
    // frame and not the icon.
    if (isDown()) {
        painter.drawPixmap(0, 0, downPicture);
        painter.setOpacity(opacity);
        painter.drawPixmap(shifted, icon);
    } else if (isChecked()) {
        painter.setOpacity(frameOpacity);
        painter.drawPixmap(0, 0, checkedPicture);
        painter.setOpacity(opacity);
        painter.drawPixmap(shifted, icon);
    } else {
        painter.setOpacity(frameOpacity);
        painter.drawPixmap(0, 0, normalPicture);
        if (hovered && isEnabled())
            painter.drawPixmap(0, 0, hoverPicture);
        painter.setOpacity(opacity);
        painter.drawPixmap(iconAt, icon);
    }
}

void NPaletteButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
}
