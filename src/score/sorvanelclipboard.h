#pragma once

#include <QList>
#include <QObject>

#include "score/midinotesumm.h"
#include "score/nclipboardbundle.h"

// The one clipboard of the process for copied score material and, apart
// from it, the notes copied in a MIDI studio. Every window follows its
// signals; the system clipboard plays no part.
class SorvanelClipboard : public QObject
{
    Q_OBJECT

public:
    explicit SorvanelClipboard(QObject *parent = nullptr);
    ~SorvanelClipboard() override;

    NObjects::NClipboardBundle clipBundle() const { return bundle; }
    bool hasContent() const { return content; }
    bool hasMidiContent() const { return midiContent; }
    QList<MidiObjects::MidiNoteSumm> midiNotes() const { return midiList; }

public slots:
    void setClipBundle(NObjects::NClipboardBundle bundle);
    void setMidiBundle(QList<MidiObjects::MidiNoteSumm> midibundle);

signals:
    void pasteEnabled(bool enabled);
    void midiPasteChanged();

private:
    NObjects::NClipboardBundle bundle;
    QList<MidiObjects::MidiNoteSumm> midiList;
    bool content = false;
    bool midiContent = false;
};

// The process-wide clipboard, created at start-up; null until then.
extern SorvanelClipboard *sharedClipboard;
