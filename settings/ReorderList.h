#pragma once

// A list whose entries the user reorders by dragging them; the owner moves its data and
// fills the list again, so the list never moves rows of its own.

#include <QListWidget>

#include <functional>

namespace settings {

class TReorderList : public QListWidget {
public:
    explicit TReorderList(QWidget* parent = nullptr);

    // from: the dragged row; to: where it goes (the row dropped on, the last row below them).
    std::function<void(int from, int to)> OnMove;

protected:
    void dropEvent(QDropEvent* event) override;
};

} // namespace settings
