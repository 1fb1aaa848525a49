#pragma once

#include <QObject>
#include <QVector>

#include "kit/postonce.h"

namespace NObjects {

// Items whose deferred work a document holds while a hold stands, in the
// order they asked: each post of a high-priority event moves the queue of
// normal-priority events behind it, so the work is posted once, or in one
// go, when the last hold ends. Each item keeps its place in the list (-1
// when not held), so an item that goes before its work runs leaves a null
// without a search.
template <class Item> class HeldList
{
public:
    bool isEmpty() const { return items.isEmpty(); }

    // Holds nest: items are held while any stands.
    void startHold() { ++holds; }
    bool holding() const { return holds > 0; }
    // Ends one hold; true when it was the last.
    bool endHold()
    {
        if (holds > 0)
            --holds;
        return holds == 0;
    }

    void hold(Item *item, int &place)
    {
        place = items.size();
        items.append(item);
    }

    void forget(int &place)
    {
        items[place] = nullptr;
        place = -1;
    }

    // Runs the held items in the order they asked; `run` gives the item's
    // place up (-1) first. An item held again meanwhile runs in turn after
    // them; one that goes is skipped.
    template <class Run> void runAll(Run run)
    {
        for (int i = 0; i < items.size(); ++i) {
            Item *item = items.at(i);
            items[i] = nullptr;
            if (item)
                run(item);
        }
        items.clear();
    }

    // A list run by one event of its own (at high priority, to the
    // document): ending the last hold posts it when items wait. While it
    // waits, the list takes no requests, so that a later one is not run
    // earlier than its own event would have been.
    bool takesRequests() const { return holding() && !posted; }
    bool eventPosted() const { return posted; }
    void endHoldPostingOnce(QObject *receiver, int type)
    {
        if (endHold() && !isEmpty())
            postOnce(receiver, posted, type, 1);
    }
    // What the event does.
    template <class Run> void runPosted(Run run)
    {
        posted = false;
        runAll(run);
    }

    // Lets the items go unrun (their document is going); `givePlaceUp`
    // sets each one's place to -1.
    template <class GivePlaceUp> void drop(GivePlaceUp givePlaceUp)
    {
        for (Item *item : qAsConst(items))
            if (item)
                givePlaceUp(item);
        items.clear();
    }

private:
    QVector<Item *> items;
    int holds = 0;
    bool posted = false;
};

} // namespace NObjects
