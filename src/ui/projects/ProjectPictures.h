#pragma once

#include <string>
#include <vector>

namespace Corvane::Designer {

// The pictures a project owns in the private "Thumbnails" folder, under the names the rest of
// the app reads them by: the list picture prefix + "_" + name + "_persp", the building picture
// "Building_" + name + "_persp", for floor maps the share image "Share_" + name + "_persp", and
// the picture of each floor, "Floormap_" + floor id + "_persp". They follow their project when it
// is renamed, copied or deleted; a picture that was never taken is simply skipped.
class ProjectPictures {
  public:
    // `prefix` is the list picture's prefix, "Floormap" or "Interior".
    explicit ProjectPictures(std::string prefix);

    // The pictures named after the project (not those of its floors).
    std::vector<std::string> Of(const std::string& project) const;

    // Pictures at the target names belong to no project (its file was just made free), so they
    // are replaced. False, with the save system's alert, when a picture could not be moved or
    // copied.
    bool Move(const std::string& from, const std::string& to) const;
    bool Copy(const std::string& from, const std::string& to) const;
    void Delete(const std::string& project) const;

    static std::string FloorPicture(const std::string& floorId);
    // The floor ids of a floor-map text; none when it does not parse.
    static std::vector<std::string> FloorIds(const std::string& text);
    // The text with every floor under a new id, and copies of the floors' pictures under the new
    // ids: a copied project then never shares, overwrites or deletes the source's floor pictures.
    static std::string GiveFloorsOwnIds(const std::string& text);
    // Deletes the pictures of those floors that no project file in `folder` mentions any more.
    static void DeleteUnusedFloorPictures(const std::vector<std::string>& floorIds,
                                          const std::string& folder);

  private:
    std::string prefix_;
};

}  // namespace Corvane::Designer
