#pragma once

#include <QComboBox>

#include <memory>

// A [slot][button] grid of combo boxes, each made when first reached. The button mapping's
// boxes belong to the tab pages, which the app builds after the window's first frame: made
// with the window, 78 boxes would cost its start a few milliseconds for nothing on screen.
template <int Slots, int Buttons> class ComboGrid
{
public:
    class Row
    {
    public:
        QComboBox &operator[](int button) const { return grid->at(slot, button); }

    private:
        friend class ComboGrid;
        Row(ComboGrid *grid, int slot) : grid(grid), slot(slot) {}
        ComboGrid *grid;
        int slot;
    };

    Row operator[](int slot) { return Row(this, slot); }
    QComboBox &at(int slot, int button)
    {
        std::unique_ptr<QComboBox> &box = boxes[slot][button];
        if (!box)
            box = std::make_unique<QComboBox>();
        return *box;
    }
    // The box if it was made, else null (a window torn down before its pages were built).
    QComboBox *made(int slot, int button) const { return boxes[slot][button].get(); }

private:
    std::unique_ptr<QComboBox> boxes[Slots][Buttons];
};
