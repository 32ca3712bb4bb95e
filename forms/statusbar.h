#pragma once
// The main window's status bar: the connection panel (" On-line",
// " Off-line") and the notice panel (the new-version notice, or " No
// picture!" while a circuit picture is missing). Each panel's accessible
// name carries the text it shows.

#include <QStatusBar>

class QLabel;

class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent);

    void SetConnectionText(const QString& text);
    QString ConnectionText() const;
    void SetNoticeText(const QString& text);
    QString NoticeText() const;

    // " No picture!" takes the notice panel's place while a picture is
    // missing; the notice it replaced comes back once a picture loads.
    void ShowPictureMissing(bool missing);
    QString SavedNotice() const { return savedNotice; }

private:
    QLabel* connectionPanel = nullptr;
    QLabel* noticePanel = nullptr;
    QString savedNotice;
};
