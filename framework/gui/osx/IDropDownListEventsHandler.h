#pragma once

// Told of every choice in a drop-down list: begin, change and end.
class IDropDownListEventsHandler
{
public:
    // A choice begins.
    virtual void OnSelectionBegin() = 0;
    // The item at the position was chosen.
    virtual void OnSelectionChanged(int position) = 0;
    // The choice of the position ends.
    virtual void OnSelectionEnd(int position) = 0;
    // Destroys the handler.
    virtual ~IDropDownListEventsHandler() { }
};
