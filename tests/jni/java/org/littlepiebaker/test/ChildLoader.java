package org.littlepiebaker.test;

import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

/**
 * Runs a main class from folders that only a child class loader knows, as a phone app's classes
 * are: arguments are the folders (joined with the path separator), the class, and its arguments.
 */
public final class ChildLoader {
    private ChildLoader() {}

    public static void main(String[] args) throws Throwable {
        String[] folders = args[0].split(File.pathSeparator);
        URL[] urls = new URL[folders.length];
        for (int i = 0; i < folders.length; i++) urls[i] = new File(folders[i]).toURI().toURL();
        // Left open: the game's library stays loaded through this loader until the JVM ends.
        URLClassLoader loader = new URLClassLoader(urls, ClassLoader.getSystemClassLoader());
        try {
            Class<?> main = Class.forName(args[1], true, loader);
            main.getMethod("main", String[].class).invoke(null, (Object) Arrays.copyOfRange(args, 2, args.length));
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }
}
