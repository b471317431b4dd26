/*
 * Puts a QIconEngine in front of an icon that does not exist yet. The first call that needs the
 * real icon runs make through the shared source; this and later calls are then forwarded to the
 * result. Only isNull can answer earlier, when the source was given a known answer.
 */
#include "platform/forms/lazyicon.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>

#include <memory>
#include <utility>

namespace vt::forms {

namespace {

// The icon made once and shared by the copies Qt makes of the engine.
struct lazyiconsource {
  std::function<QIcon()> make;
  QIcon icon;
  bool made = false;
  int knownnull = -1;  // what isNull answers until made; -1: make and ask
  const QIcon& get() {
    if (!made) {
      icon = make();
      made = true;
      // Releases what the function captured. Had make() thrown, made would still be false and the
      // next use would try again.
      make = nullptr;
    }
    return icon;
  }
};

class lazyiconengine : public QIconEngine {
 public:
  explicit lazyiconengine(std::shared_ptr<lazyiconsource> s) : source_(std::move(s)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    source_->get().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return source_->get().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // QIcon takes the scale second, while the engine's call has it last.
    return source_->get().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return source_->get().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return source_->get().availableSizes(mode, state);
  }
  QString iconName() override { return source_->get().name(); }
  bool isNull() override {
    // For a file icon 0 means not null and 1 means null; once the icon is made, its own answer
    // counts.
    if (!source_->made && source_->knownnull >= 0) return source_->knownnull != 0;
    return source_->get().isNull();
  }
  // The clone shares the source, so copies of the icon still run make only once between them.
  QIconEngine* clone() const override { return new lazyiconengine(source_); }
  QString key() const override { return QStringLiteral("vtlazyicon"); }

 private:
  std::shared_ptr<lazyiconsource> source_;
};

}  // namespace

QIcon lazyicon(std::function<QIcon()> make) {
  auto s = std::make_shared<lazyiconsource>();
  s->make = std::move(make);
  return QIcon(new lazyiconengine(std::move(s)));
}

QIcon lazyfileicon(const QString& file) {
  auto s = std::make_shared<lazyiconsource>();
  // The name is captured by value because the function runs after lazyfileicon has returned.
  s->make = [file] { return QIcon(file); };
  // A file that is there and holds no picture reads as a null icon once made.
  s->knownnull = QFileInfo::exists(file) ? 0 : 1;
  return QIcon(new lazyiconengine(std::move(s)));
}

}  // namespace vt::forms
