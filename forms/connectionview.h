#pragma once
// What the Preferences dialog changes in the main window when the user
// presses Set: the connection panel of the status bar and the two menu
// commands that reach the network.

#include <QString>

class ConnectionView {
public:
    virtual ~ConnectionView() = default;
    virtual void SetConnectionText(const QString& text) = 0;     // the connection panel
    virtual void SetNetworkCommandsEnabled(bool enabled) = 0;    // Search new version, On-line bugreport
};
