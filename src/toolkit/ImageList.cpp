#include "toolkit/ImageList.h"

#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "toolkit/WindowSystem.h"

namespace tk {

void ImageList::add(const std::string& key, const std::string& path) {
    if (!services().fileExists(path)) throw RuntimeError(53, "File not found: " + path);
    std::shared_ptr<Image> image = windows().loadImage(path);
    if (!image) throw RuntimeError(481, "Invalid picture: " + path);
    images_[key] = std::move(image);
}

const Image* ImageList::find(const std::string& key) const {
    auto found = images_.find(key);
    return found == images_.end() ? nullptr : found->second.get();
}

ImageList& imageList() {
    static ImageList list;
    return list;
}

}  // namespace tk
