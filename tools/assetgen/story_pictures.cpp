// The picture story's files: the introduction, the ending and the special
// ending, as full-screen JPEG pictures.
#include "story_pictures.h"

#include "character_art.h"
#include "story_scenery.h"

#include "common/content_names.h"

namespace assetgen {

namespace {

// draw is a plain function pointer captured by value, so the lambda holds nothing that belongs to
// this call.
AssetJob Slide(const std::string& name, story::SlideDraw draw) {
    PictureSpec pic;
    pic.name = name;
    pic.width = story::kWidth;
    pic.height = story::kHeight;
    pic.jpegQuality = 88;
    pic.opaque = true;
    pic.draw = [draw](cairo_t* cr) {
        // Black goes down first, so a pixel that a slide leaves uncovered still has a defined,
        // opaque colour.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        draw(cr);
    };
    return PictureJob(pic);
}

}  // namespace

std::vector<AssetJob> StoryPictureJobs() {
    std::vector<AssetJob> jobs;
    std::vector<story::SlideDraw> intro = story::IntroSlides();
    // Position in the vector fixes the picture's name: the introduction counts from 0 and the two
    // endings from 1, so reordering a list renames its pictures.
    for (size_t i = 0; i < intro.size(); ++i) jobs.push_back(Slide(names::IntroSlide(int(i)), intro[i]));
    std::vector<story::SlideDraw> ending = story::EndingSlides();
    for (size_t i = 0; i < ending.size(); ++i) jobs.push_back(Slide(names::EndingSlide(int(i) + 1), ending[i]));
    std::vector<story::SlideDraw> special = story::SpecialEndingSlides();
    for (size_t i = 0; i < special.size(); ++i)
        jobs.push_back(Slide(names::SpecialEndingSlide(int(i) + 1), special[i]));
    return jobs;
}

}  // namespace assetgen
