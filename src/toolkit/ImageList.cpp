/*
 * Loads picture files into a map of shared images under string keys, reporting a missing file as
 * error 53 and an undecodable one as 481; imageList() holds one list for the whole process.
 */
#include "toolkit/ImageList.h"

#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "toolkit/WindowSystem.h"

namespace tk {

std::shared_ptr<Image> loadPicture(const std::string& path, Decode when) {
    if (!services().fileExists(path)) throw RuntimeError(53, "File not found: " + services().displayPath(path));
    std::shared_ptr<Image> image = windows().loadImage(path, when);
    if (!image) throw RuntimeError(481, "Invalid picture: " + services().displayPath(path));
    return image;
}

void ImageList::add(const std::string& key, const std::string& path, Decode when) {
    images_[key] = loadPicture(path, when);
}

const Image* ImageList::find(const std::string& key) const {
    auto found = images_.find(key);
    // The map owns the image, so the pointer stays valid only until that key is replaced or the
    // list is cleared.
    return found == images_.end() ? nullptr : found->second.get();
}

ImageList& imageList() {
    static ImageList list;
    return list;
}

}  // namespace tk
