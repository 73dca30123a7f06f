#pragma once
// PNG pictures under string keys, shared by every widget form.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tk {

// A decoded picture; each backend keeps its own pixels behind this.
class Image {
public:
    virtual ~Image() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Whether its pixels can be had: a file whose header read well may still
    // fail to decode, when a backend decodes it only when first wanted.
    virtual bool drawable() const { return true; }
};

// When a picture's pixels are wanted: at its first drawing, or soon, so a
// backend may decode it in the background while start-up goes on.
enum class Decode { WhenDrawn, Soon };

// Decodes a picture file: error 53 when it is missing, 481 when it is no picture.
std::shared_ptr<Image> loadPicture(const std::string& path, Decode when = Decode::WhenDrawn);

class ImageList {
public:
    // Replaces a picture already under the key. Throws a run-time error when the
    // file is missing (53) or is no picture (481).
    void add(const std::string& key, const std::string& path, Decode when = Decode::WhenDrawn);
    const Image* find(const std::string& key) const;
    void clear() { images_.clear(); }
    void forEach(const std::function<void(Image&)>& visit) {
        for (auto& [key, image] : images_) visit(*image);
    }
    size_t size() const { return images_.size(); }

private:
    std::map<std::string, std::shared_ptr<Image>> images_;
};

ImageList& imageList();

}  // namespace tk
