#pragma once
#include "platform/dialogs.h"

// The dialog service's real backend: Qt message boxes, file dialogs and input boxes.
class WidgetDialogs : public Dialogs::Backend {
public:
    Dialogs::Answer message(const Dialogs::Shown& box) override;
    QString fileName(const Dialogs::FileRequest& request) override;
    QString text(const Dialogs::TextRequest& request, bool* ok) override;
};
