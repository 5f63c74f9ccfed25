// The start-up's prefetch: the pictures its thread decodes are the reader's
// own, each is given once and only while the prefetch runs, and a prefetch
// ended early, or never told of the application, ends without waiting.
#include <gtest/gtest.h>

#include <QPixmap>

#include "ui/startup_prefetch.h"
#include "ui/widgets.h"

namespace tallivo::ui::testing {
namespace {

TEST(StartupPrefetchTest, GivesEachPictureOnceAsTheReaderDecodesIt) {
  StartupPrefetch prefetch({kBannerImage, kCalculatorImage, ":/no-such-picture.png"});
  // Not before the application is announced: the thread has not started on
  // the pictures, and the caller decodes its own.
  EXPECT_FALSE(StartupPrefetch::Take(kBannerImage).has_value());
  prefetch.ApplicationMade();

  const std::optional<QImage> banner = StartupPrefetch::Take(kBannerImage);
  ASSERT_TRUE(banner.has_value());
  const QImage own = ReadPng(kBannerImage);
  ASSERT_FALSE(own.isNull());
  EXPECT_EQ(*banner, own);
  EXPECT_FALSE(StartupPrefetch::Take(kBannerImage).has_value());  // given once

  // The window's pixmap takes it from the prefetch: nothing is left after.
  const QPixmap calculator = PngPixmap(kCalculatorImage);
  EXPECT_EQ(calculator.toImage(), QPixmap::fromImage(ReadPng(kCalculatorImage)).toImage());
  EXPECT_FALSE(StartupPrefetch::Take(kCalculatorImage).has_value());

  // A picture that cannot be read comes back as it would from the reader.
  const std::optional<QImage> missing = StartupPrefetch::Take(":/no-such-picture.png");
  ASSERT_TRUE(missing.has_value());
  EXPECT_TRUE(missing->isNull());

  EXPECT_FALSE(StartupPrefetch::Take(kWindowIconImage).has_value());  // not one of its own
  prefetch.Finish();
  EXPECT_FALSE(PngPixmap(kBannerImage).isNull());  // read by the caller again
}

TEST(StartupPrefetchTest, EndedEarlyItGivesNothingAndEndsWithoutWaiting) {
  {
    // Never told of the application (the program ended before it): the
    // thread, waiting for it, ends with the prefetch.
    StartupPrefetch prefetch({kBannerImage});
  }
  StartupPrefetch prefetch({kBannerImage, kCalculatorImage});
  prefetch.ApplicationMade();
  prefetch.Finish();
  EXPECT_FALSE(StartupPrefetch::Take(kBannerImage).has_value());
  EXPECT_FALSE(StartupPrefetch::Take(kCalculatorImage).has_value());
  EXPECT_FALSE(PngPixmap(kCalculatorImage).isNull());
}

}  // namespace
}  // namespace tallivo::ui::testing
