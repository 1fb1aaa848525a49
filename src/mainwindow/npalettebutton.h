#pragma once

#include <QAbstractButton>
#include <QKeySequence>
#include <QPixmap>
#include <QString>

#include "score/toolselectdata.h"
#include "score/toolselecttype.h"

// A picture button of a tool palette strip. It carries one editing tool
// (a type and its value record) and announces it with toolSelected when a
// mouse button or a key is released on it. It places itself in its strip's
// grid of 28-pixel cells by the order the strip's buttons are created, and
// sizes the strip to its rows. Its owner (the score window) drives its
// shortcut: suspended while the user types into the score, moved to its Alt
// form in the Cursor category.
class NPaletteButton : public QAbstractButton
{
    Q_OBJECT

public:
    // A palette builder's button: the icon from a file, two columns, inset.
    NPaletteButton(QObject *owner, QWidget *parent, quint8 iconShift, bool checked,
                   const QKeySequence &shortcut, NObjects::ToolSelectType type,
                   const NObjects::ToolSelectData &data, const QString &iconFile, const QString &normalFile,
                   const QString &downFile, const QString &hoverFile, const QString &checkedFile);
    // An accidental strip button: a ready picture, its own grid.
    NPaletteButton(QObject *owner, QWidget *parent, quint8 iconShift, bool checked, int columns,
                   const QKeySequence &shortcut, NObjects::ToolSelectType type,
                   const NObjects::ToolSelectData &data, bool inset, float opacity, const QPixmap &icon,
                   const QString &normalFile, const QString &downFile, const QString &hoverFile,
                   const QString &checkedFile);
    ~NPaletteButton() override;

    // The owner is any object with these (the score window, or a stand-in),
    // reached by name: the slot that takes the tool, and the signals that
    // suspend the keys and move them to their Alt form. The test
    // architecture.namedties checks them against the score window.
    static constexpr const char *ownerSelectTool =
        "selectTool(NObjects::ToolSelectType,NObjects::ToolSelectData)";
    static constexpr const char *ownerAcceptsKeys = "toolstripAcceptsKeys(bool)";
    static constexpr const char *ownerAcceptsAltKeys = "toolstripAcceptsAltKeys(bool)";
    // The button's own slots those signals reach.
    static constexpr const char *acceptKeysSlot = "setAcceptKeys(bool)";
    static constexpr const char *acceptAltKeysSlot = "setAcceptAltKeys(bool)";

    void setToolTipText(const QString &text);
    // A new key for the button (another language may move it), in its Alt
    // form while the owner asks for that, and live unless keys are off.
    void setBaseShortcut(const QKeySequence &shortcut);
    void setIconPicture(const QString &file);
    void setDownPicture(const QString &file);
    void setHoverPicture(const QString &file);
    void setCheckedPicture(const QString &file);
    void setNormalPicture(const QString &file);

    QSize sizeHint() const override;

    // Fields in the order they are declared by the palette's design.
    QPixmap icon;
    QPixmap downPicture;
    QPixmap hoverPicture;
    QPixmap checkedPicture;
    QPixmap normalPicture;
    QObject *owner;
    bool hovered = false;
    quint8 iconShift = 0;
    bool inset = false;
    NObjects::ToolSelectData toolData;
    NObjects::ToolSelectType toolType = NObjects::SelectCategory;
    QString toolTipText;
    QKeySequence baseShortcut;
    QKeySequence currentShortcut;
    // What the owner last asked for: keys live, and their Alt form.
    bool keysAccepted = true;
    bool altKeys = false;
    float opacity = 1.0f;

signals:
    void toolSelected(NObjects::ToolSelectType type, NObjects::ToolSelectData data);

public slots:
    void setAcceptKeys(bool accept);
    void setAcceptAltKeys(bool alt);

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static QKeySequence altForm(const QKeySequence &key);
    void replacePicture(QPixmap &picture, const QString &file);
    void connectToOwner(quint8 shift, bool checked, int columns, const QKeySequence &shortcut,
                        NObjects::ToolSelectType type, const NObjects::ToolSelectData &data,
                        const QString &normalFile, const QString &downFile, const QString &hoverFile,
                        const QString &checkedFile);
};
