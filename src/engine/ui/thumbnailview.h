#pragma once

#include <QListView>
#include <QPixmap>
#include <vector>

namespace engine {

class PageRenderer;
class ThumbnailModel;

// Small pictures of the pages in a column, each painted only when it comes
// into sight (one per turn of the event loop, so that scrolling through a
// long report stays smooth), and kept once painted. The current page is
// selected; choosing a thumbnail (click, or arrow keys and Enter) asks for
// its page.
class ThumbnailView : public QListView {
    Q_OBJECT
public:
    explicit ThumbnailView(const PageRenderer &renderer, QWidget *parent = nullptr);
    ~ThumbnailView() override;

    void setCurrentPage(int page); // 1-based
    int renderedCount() const;     // thumbnails painted so far

signals:
    void pageChosen(int page); // 1-based

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void renderNext();
    void scheduleRendering();

    ThumbnailModel *m_model = nullptr;
    bool m_scheduled = false;
    bool m_following = false; // selecting the view's page, not the user's choice
};

} // namespace engine
