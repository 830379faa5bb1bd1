// A web view laid over the stage. Desktops have none: the stand-in reports "not available" (false) and shows
// nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace engine::services {

class WebView {
 public:
  virtual ~WebView() = default;
  // Opens a view over frame (stage units); false when there is none to open.
  virtual bool create(const Bounds& frame) = 0;
  // Loads a page into the open view; false when none is open.
  virtual bool load(const std::string& url) = 0;
  // Closes the view; nothing when none is open.
  virtual void remove() = 0;
  virtual bool isOpen() const = 0;
};

std::unique_ptr<WebView> makeNoWebView();

// Records the frame and every page loaded.
class FakeWebView : public WebView {
 public:
  bool create(const Bounds& f) override {
    frame = f;
    open = true;
    return true;
  }
  bool load(const std::string& url) override {
    if (!open) return false;
    loaded.push_back(url);
    return true;
  }
  void remove() override { open = false; }
  bool isOpen() const override { return open; }

  Bounds frame;
  bool open = false;
  std::vector<std::string> loaded;
};

WebView& webView();
WebView& useWebView(std::unique_ptr<WebView> view);

}  // namespace engine::services
