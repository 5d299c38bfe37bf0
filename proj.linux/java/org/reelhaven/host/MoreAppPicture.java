package org.reelhaven.host;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

// The desktop's cross-promotion service downloads nothing: it draws its own sample button picture (a
// round badge reading "MORE GAMES") into the game's writable folder, as the phone's service would save
// the picture it downloaded.
final class MoreAppPicture {
  static final String FILE_NAME = "more_app_sample.png";
  private static final int SIZE = 96;

  private MoreAppPicture() {}

  // The picture's path, or null (logged) when it cannot be written.
  static String write(String folder) {
    BufferedImage image = new BufferedImage(SIZE, SIZE, BufferedImage.TYPE_INT_ARGB);
    Graphics2D g = image.createGraphics();
    g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
    g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
    g.setColor(new Color(0x8c5bd6));
    g.fillOval(3, 3, SIZE - 6, SIZE - 6);
    g.setColor(new Color(0x33243d));
    g.setStroke(new BasicStroke(3f));
    g.drawOval(3, 3, SIZE - 6, SIZE - 6);
    g.setColor(Color.WHITE);
    g.setFont(new Font(Font.SANS_SERIF, Font.BOLD, 17));
    centre(g, "MORE", 44);
    centre(g, "GAMES", 64);
    g.dispose();
    File file = new File(folder, FILE_NAME);
    try {
      ImageIO.write(image, "png", file);
    } catch (IOException e) {
      HostLog.line("cross-promotion picture not written: " + e.getMessage());
      return null;
    }
    return file.getAbsolutePath();
  }

  private static void centre(Graphics2D g, String text, int baseline) {
    int width = g.getFontMetrics().stringWidth(text);
    g.drawString(text, (SIZE - width) / 2, baseline);
  }
}
